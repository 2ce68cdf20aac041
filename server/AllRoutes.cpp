/*
 * Fills the route table by running each group's add function in turn.
 */
#include "AllRoutes.h"

#include "CloudRoutes.h"
#include "TimeRoutes.h"

namespace server {

void addAllRoutes(RouteTable& table, ServerState& state) {
    addTimeRoutes(table, state);
    addCloudRoutes(table, state);
}

} // namespace server
