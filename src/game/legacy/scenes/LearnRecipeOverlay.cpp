/*
 * Lists the recipes that the player's scrolls can teach the given crafter, and turns a confirmed
 * choice into a learned recipe. show() stores the crafter and lays out the panel, then
 * buildOffers() fills _offers and _cards in step, so index k means the same recipe in both. A
 * touch on card k goes to ask(k), whose Learn button updates crafter and inventory and then calls
 * buildOffers() again, because the stored item positions no longer hold.
 */
#include "game/legacy/scenes/LearnRecipeOverlay.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/navigation/Shell.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

void LearnRecipeOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _crafter = screenArgs<Args>(e).crafter;
    shade(0.75f);
    panel(CENTRE, PANEL, {0.12f, 0.08f, 0.05f, 1}, 8)->addTouchListener(blockTouch);
    platedTitle(view().get(), "Recipes", TITLE.px(), TITLE.py(), 60);
    _cardLayer = engine::display::newGroup(view().get());
    buildOffers();
}

// Also serves as the refresh after a learn, so it first takes down what an earlier call drew.
// Without a crafter both lists stay empty.
void LearnRecipeOverlay::buildOffers() {
    for (auto& card : _cards)
        card->removeSelf();
    _cards.clear();
    _offers.clear();
    if (!_crafter) return;
    const auto& items = player().itemList;
    // Items that are no scroll fail the cast and are passed over. With two scrolls of one recipe
    // at positions 1 and 4, the offer keeps invID 1, so the earlier scroll is the one used up.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* scroll = dynamic_cast<const Scroll*>(items[i].get());
        if (!scroll || !_crafter->canLearnScroll(*scroll)) continue;
        // One card a recipe, however many scrolls teach it.
        if (std::any_of(_offers.begin(), _offers.end(),
                        [&](const Offer& o) { return o.recipe == scroll->name; }))
            continue;
        EquipmentParams params;
        params.name = scroll->skillType;
        params.testItem = scroll->name;
        _offers.push_back({std::make_shared<Equipment>(params), scroll->name, i});
    }
    // cardSpot() puts the first three cards at 0.2, 0.5 and 0.8 of the width.
    for (std::size_t k = 0; k < _offers.size(); ++k) {
        const Spot at = cardSpot(static_cast<int>(k));
        _cards.push_back(EquipmentCard::knownRecipeCard(
            // The card hangs below the point it is given.
            *_offers[k].item, at.px(), at.py() - EquipmentCard::KNOWN_HEIGHT / 2, _cardLayer.get(),
            [this, k](engine::TouchEvent& t) {
                if (t.phase == "ended") ask(k);
                return true;
            },
            static_cast<int>(k)));
    }
}

void LearnRecipeOverlay::ask(std::size_t offer) {
    if (offer >= _offers.size()) return;
    // One question at a time: asking about another card replaces the box.
    if (_box) _box->removeSelf();
    _box = popupBox(0.5f * W_, 0.45f * H_, {0.35f, 0.35f, 0.35f, 1});
    auto* box = _box.get();
    label("Learn Recipe?", {0.5f, 0.42f}, titleFont, 35, 0, engine::TextAlign::Center, box);
    const auto removeBox = boxRemover(_box);
    // The box may outlive this overlay: the crafter's and the player's steps always run, the
    // steps on the cards only while the overlay's view still stands.
    std::weak_ptr<engine::Group> overlayView = view();
    // A copy, because _offers may be rebuilt while the box stands, which would leave an index or a
    // reference stale.
    const Offer chosen = _offers[offer];
    auto crafter = _crafter;
    button(
        LEARN, "Learn",
        [this, removeBox, overlayView, chosen, crafter] {
            if (crafter) crafter->addRecipe(findRecipe(chosen.recipe));
            player().removeItem(chosen.invID);
            const bool stands = !overlayView.expired();
            if (stands) {
                for (auto& card : _cards)
                    card->removeSelf();
                _cards.clear();
            }
            removeBox();
            if (stands) buildOffers();
        },
        "", 24, box);
    button(CANCEL, "Cancel", removeBox, "", 24, box);
}

void LearnRecipeOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    _cards.clear();
    _cardLayer.reset();
    _box.reset(); // the box, a layer of its own, stays until its own controls remove it
}

} // namespace game::legacy
