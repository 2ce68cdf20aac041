#pragma once
#include <string>

namespace game {

// The cloud account and save backup. Starting it never waits for the server.
class CloudService {
public:
    enum class Status { Disabled, Offline, Online };
    void init(bool noCloud);
    Status status = Status::Offline;
};

} // namespace game
