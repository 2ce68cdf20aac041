#pragma once
#include <memory>
#include <vector>

#include "game/adventure/Combat.h"
#include "game/views/BattleBuffs.h"
#include "game/views/BattleGraphic.h"
#include "game/views/BattlePlatform.h"

namespace game {

// The battle and the battle screen's views that its overlays borrow, indexed by combatant id from 1
// (entry 0 holds id 1).
struct BattleViews {
    std::shared_ptr<Combat> combat;
    std::vector<BattleGraphicPtr> characters;
    std::vector<BattlePlatformPtr> platforms;
    std::vector<BattleBuffsPtr> buffs;
    int actorID = 0;

    int count() const { return int(characters.size()); }
    BattleGraphic* character(int id) const {
        return id >= 1 && id <= count() ? characters[size_t(id - 1)].get() : nullptr;
    }
    BattlePlatform* platform(int id) const {
        return id >= 1 && id <= int(platforms.size()) ? platforms[size_t(id - 1)].get() : nullptr;
    }
    BattleBuffs* buffRow(int id) const {
        return id >= 1 && id <= int(buffs.size()) ? buffs[size_t(id - 1)].get() : nullptr;
    }
    // Platform, figure and buff row of a combatant, for moving them together; null when absent.
    std::vector<engine::DisplayObjectPtr> widgetsOf(int id) const {
        std::vector<engine::DisplayObjectPtr> out;
        if (id < 1 || id > count()) return out;
        out.push_back(platforms[size_t(id - 1)]);
        out.push_back(characters[size_t(id - 1)]);
        out.push_back(buffs[size_t(id - 1)]);
        return out;
    }
};

} // namespace game
