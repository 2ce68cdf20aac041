#pragma once

namespace game {

// A battle of a quest stage. The battle model fills this class out.
class Combat {
public:
    virtual ~Combat() = default;
};

} // namespace game
