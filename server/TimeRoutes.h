#pragma once
#include "RouteTable.h"

namespace server {

// GET /utils/time ("time"): the server clock's date in UTC.
void addTimeRoutes(RouteTable& table, ServerState& state);

} // namespace server
