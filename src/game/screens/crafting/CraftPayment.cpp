/*
 * Settles a craft against the one shared player: the price is tested and taken, the placed
 * materials leave their stacks, and the crafter hub opens again. The functions keep no state of
 * their own, so the caller sets the order, with canAfford before pay and leaveForHub last.
 */
#include "game/screens/crafting/CraftPayment.h"

#include <algorithm>
#include <chrono>

#include "game/base/Switches.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/ui/TitleBar.h"

namespace game::craftpay {

bool craftIsFree() {
    return DEBUG_MODE && FREE_ITEMS;
}

bool canAfford(int64_t cost, const std::string& resource, int resourceReq) {
    return player().gold >= cost && player().getResourceAmount(resource) >= resourceReq;
}

// Makes no test of its own; canAfford with the same arguments belongs before it.
void pay(int64_t cost, const std::string& resource, int resourceReq) {
    player().removeResource(resource, resourceReq);
    player().removeGold(cost);
}

void takeMaterials(const std::vector<MaterialPtr>& placed) {
    for (const auto& m : placed) {
        if (!m) continue;
        // Looked up again for each entry, because a removal can take a stack out of the list. A
        // name the player no longer holds is passed over.
        if (auto id = player().findMaterialID(m->name)) {
            player().removeMaterial(*id, m->amount);
            player().countItems("used", *m, m->amount);
        }
    }
}

void resetTempAmounts() {
    for (const auto& m : player().materialList)
        if (m) m->resetTempAmnt();
}

void leaveForHub(bool refreshGold) {
    auto& app = Shell::current();
    app.sceneManager.closeOverlay();
    resetTempAmounts();
    if (refreshGold && app.title) app.title->updateGold();
    openScreen("CrafterMenu", {.effect = SceneEffect::ZoomOutIn, .time = std::chrono::milliseconds(100)});
}

// Example: 2 placed, a step of +1 and 2 held gives 3 if the maximum allows it, which is cut back
// to 2 with `red` set and "+20%" in the text. A negative `held` counts as 0.
CrystalCount stepCrystals(int current, int step, int held) {
    CrystalCount out;
    out.amount = std::clamp(current + step, 0, Crafter::MAX_CRYSTALS);
    if (out.amount > held) {
        out.amount = std::max(0, held);
        out.red = true;
    }
    out.chanceText = "+" + std::to_string(out.amount * 10) + "% Item Quality Chance";
    return out;
}

} // namespace game::craftpay
