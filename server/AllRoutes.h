#pragma once
#include "RouteTable.h"

namespace server {

// Adds every group of operations to the table.
void addAllRoutes(RouteTable& table, ServerState& state);

} // namespace server
