#include "AllRoutes.h"

#include "TimeRoutes.h"

namespace server {

void addAllRoutes(RouteTable& table, ServerState& state) {
    addTimeRoutes(table, state);
}

} // namespace server
