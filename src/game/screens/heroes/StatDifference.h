#pragma once
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "game/economy/Equipment.h"

namespace game {

// What putting on one item instead of another changes, as both equip screens show it: gains and
// losses of hp, mp, atk, matk, spd, def, mdef and crit, in that order, as "Atk +12  " and "Def -3  ".
// Deflect and resist are not compared; an unchanged stat is left out.
struct StatDifference {
    std::vector<std::string> gains, losses;

    static StatDifference between(const Equipment& newItem, const Equipment& oldItem);
    bool empty() const { return gains.empty() && losses.empty(); }
    std::size_t lines() const { return gains.size() + losses.size(); }

    // The easy-equip box above a status button: losses from the bottom up nearest the button, then
    // gains, on a dark box that grows upwards from `bottom`.
    void drawBox(engine::Group& into, float x, float bottom) const;
    // The bar across the top of the confirmation: gains then losses as one centred line.
    void drawBar(engine::Group& into) const;
};

} // namespace game
