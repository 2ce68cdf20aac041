#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace game {

// A worker of the shop. The gathering model fills this class out.
class Worker {
public:
    int id = 0;
    std::string name;
    bool hasWork = false;
    int64_t workCompleteTime = 0;

    // A gathering job whose end time has passed.
    bool isComplete() const;
};

using WorkerPtr = std::shared_ptr<Worker>;

} // namespace game
