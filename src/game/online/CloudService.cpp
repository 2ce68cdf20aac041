#include "game/online/CloudService.h"

namespace game {

void CloudService::init(bool noCloud) {
    // The session check goes out with the backend client; until it answers the status is offline.
    status = noCloud ? Status::Disabled : Status::Offline;
}

} // namespace game
