#pragma once
#include <memory>

namespace game {

class Combat;

// A running quest. The quest model fills this class out.
class QuestMap {
public:
    std::shared_ptr<Combat> combat; // set during a battle
    bool questComplete = false;
};

} // namespace game
