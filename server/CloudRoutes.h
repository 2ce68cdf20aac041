#pragma once
#include "RouteTable.h"

namespace server {

// The cloud account and backup operations, each POST /rpc/<operation> with its parameters as a
// JSON object, on the store named by --db.
void addCloudRoutes(RouteTable& table, ServerState& state);

} // namespace server
