/*
 * Decides whether an item shows the learnable outline and the unfound star. Scrolls are judged
 * against the running game's player, so without a shell or player they get neither mark; other
 * items answer through their own methods.
 */
#include "game/views/ItemMarks.h"

#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/navigation/Shell.h"

namespace game {

namespace {
const Player* runningPlayer() {
    auto* shell = Shell::currentPtr();
    return shell ? shell->world.player.get() : nullptr;
}
} // namespace

bool showsLearnableOutline(const Item& item) {
    if (const auto* scroll = dynamic_cast<const Scroll*>(&item)) {
        const Player* p = runningPlayer();
        // An answer without a value counts as not learnable.
        return p && p->canAnyoneLearn(*scroll).value_or(false);
    }
    return item.canAnyoneLearn();
}

bool showsUnfoundStar(const Item& item) {
    if (const auto* scroll = dynamic_cast<const Scroll*>(&item)) {
        const Player* p = runningPlayer();
        return p && !p->searchForRecipe(scroll->name);
    }
    return item.showsUnfoundStar();
}

} // namespace game
