#pragma once
#include <memory>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "game/adventure/Buff.h"

namespace game {

class Combatant;

// The row of buff arrows above a figure, with the turns each has left.
class BattleBuffs : public engine::Group {
public:
    static constexpr int DISPLAY_LIMIT = 6;
    static std::shared_ptr<BattleBuffs> create(float x, float y, engine::Group* group);
    // How many buffs, from the first, the row shows: up to the last at which the sum of the
    // absolute tiers is still at most 6.
    static int getBuffDisplayAmount(const std::vector<Buff>& buffList);
    // The arrow picture of a tier.
    static std::string arrowImage(int tier);

    void update(const std::vector<Buff>& buffList);
    void startAnim();
    void introAnim() { startAnim(); }
    void outroAnim();
    void fadeDeath();
    void clear();

    std::vector<engine::ImagePtr> graphic;
    std::vector<engine::TextPtr> durationText;
};

using BattleBuffsPtr = std::shared_ptr<BattleBuffs>;

} // namespace game
