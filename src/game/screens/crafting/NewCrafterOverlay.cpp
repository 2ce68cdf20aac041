/*
 * Asks the player to confirm hiring a crafter and carries out the hire. show() builds a panel with
 * Confirm and Cancel; Confirm calls hire(), which takes the next id, removes the gold and stores
 * the new crafter in the world's list, and then opens the hub again. When the arguments name
 * tutorial row 10, Cancel and the back button are disabled, which leaves Confirm as the way on.
 */
#include "game/screens/crafting/NewCrafterOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float BACKDROP_ALPHA = 0.6f;
constexpr Spot CENTRE{0.5f, 0.45f};
constexpr Extent PANEL{1.1f, 0.3f};
constexpr float PANEL_RADIUS = 12;
constexpr engine::Color PANEL_COLOR{0.05f, 0.05f, 0.05f, 0.95f};
constexpr Spot CAPTION{0.5f, 0.36f};
constexpr Spot CAPTION_SHADOW{0.5045f, 0.368f};
constexpr Spot QUESTION{0.5f, 0.47f};
constexpr Spot CONFIRM{0.38f, 0.72f};
constexpr Spot CANCEL{0.62f, 0.72f};

} // namespace

// Returns false when there is no id to hire or no class for it. Both checks come before the gold
// is removed, so a failed hire changes nothing.
bool NewCrafterOverlay::hire() {
    auto& game = Game();
    const int id = game.nextCrafterId();
    if (id == 0) return false;
    const auto specialty = game.getCrafterClass(id);
    if (!specialty) return false;
    engine::Json params;
    params["id"] = id;
    params["name"] = game.getCrafterName(*specialty);
    params["class"] = *specialty;
    // Costs are indexed from 0, so crafter 2 pays newCrafterCost[1].
    player().removeGold(newCrafterCost[size_t(id - 1)]);
    if (auto* app = Shell::currentPtr(); app && app->title) app->title->updateGold();
    auto& list = world().crafterList;
    // Growing the list can leave null entries for lower ids: storing id 3 in an empty list gives
    // two nulls before it. Code that walks the list has to test for them.
    if (list.size() < size_t(id)) list.resize(size_t(id));
    auto crafter = std::make_shared<Crafter>(params);
    crafter->setWorld(&world());
    list[size_t(id - 1)] = crafter;
    world().markDirty();
    return true;
}

void NewCrafterOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    const Args args = screenArgs<Args>(e);
    const bool firstHire = args.tutorialID == 10;
    disableBackBtn = firstHire;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    if (firstHire)
        shade(BACKDROP_ALPHA, blockTouch);
    else
        shade(BACKDROP_ALPHA);
    _panel = engine::display::newGroup(view().get());
    auto* g = _panel.get();
    // Touches on the panel end here and do not fall through to the shade behind it.
    panel(CENTRE, PANEL, PANEL_COLOR, PANEL_RADIUS, g)->addTouchListener(blockTouch);
    label("Hire Crafter", CAPTION_SHADOW, titleFont, mediumTextSize, 0, engine::TextAlign::Center, g)
        ->setFillColor(0, 0, 0);
    label("Hire Crafter", CAPTION, titleFont, mediumTextSize, 0, engine::TextAlign::Center, g);
    label("Hire a new Crafter?", QUESTION, textFont, 22, 0, engine::TextAlign::Center, g);
    // Reset on each showing, or an overlay that is reused would ignore Confirm after its first
    // hire.
    _hired = false;
    button(
        CONFIRM, "Confirm",
        [this] {
            // One hire an opening: taps while the hub's return waits out the fade-in find the same Confirm.
            if (_hired || !hire()) return;
            _hired = true;
            // The hub hides and shows again, which closes this overlay and draws the new crafter.
            openScreen("CrafterMenu");
            if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
        },
        "", 40, g);
    auto cancel = button(CANCEL, "Cancel", closeOverlay, "Cancel", 40, g);
    if (firstHire) cancel->disable();
}

void NewCrafterOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    if (_panel)
        while (_panel->numChildren() > 0)
            _panel->child(0)->removeSelf();
}

} // namespace game
