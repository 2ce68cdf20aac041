#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/Material.h"

namespace game {

class Crafter;
struct CraftSpec;

// What both craft overlays do on "Craft": the price test, the payment, the materials taken, and
// the way back to the crafter hub.
namespace craftpay {

// Both build switches on: a craft is started without paying or taking materials.
bool craftIsFree();
// The player holds at least the gold and the units of the class resource.
bool canAfford(int64_t cost, const std::string& resource, int resourceReq);
// The class resource first, then the gold.
void pay(int64_t cost, const std::string& resource, int resourceReq);
// Each placed material's units leave the player's stack of that name; a stack at 0 leaves.
void takeMaterials(const std::vector<MaterialPtr>& placed);
// Every stack's scratch count back to its held amount.
void resetTempAmounts();
// Closes the overlay, refreshes the title's gold and opens the hub, where the crafter counts down.
void leaveForHub(bool refreshGold = true);

// The Enhancing Crystal counter of a recipe craft: a step of +1 or -1 from `current`, held between
// 0 and the most a craft takes, and cut to the crystals held (`red` then).
struct CrystalCount {
    int amount = 0;
    bool red = false;
    std::string chanceText; // "+n0% Item Quality Chance"
};
CrystalCount stepCrystals(int current, int step, int held);

} // namespace craftpay

} // namespace game
