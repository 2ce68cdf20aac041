/*
 * Asks for confirmation before a crafter learns a scroll. Confirm runs learn() and then opens the
 * shop front, whatever learn() returned; Cancel only closes the overlay. The shell's global group
 * is sent to the back while the question is up, so both buttons have to bring it to the front
 * again and show the title.
 */
#include "game/screens/crafting/CrafterEasyLearnOverlay.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/TitleBar.h"

namespace game {

namespace {

constexpr Spot PANEL{0.5f, 0.5f};
constexpr Extent PANEL_SIZE{0.7f, 0.6f};
constexpr Spot TITLE{0.5f, 0.3f}, QUESTION{0.5f, 0.48f};
constexpr Spot CONFIRM{0.36f, 0.68f}, CANCEL{0.64f, 0.68f};
constexpr std::chrono::milliseconds SLIDE{200};

void showFullTitle() {
    if (auto* app = Shell::currentPtr(); app && app->title) app->title->showTitle();
}

void globalToFront() {
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

} // namespace

bool CrafterEasyLearnOverlay::learn(Crafter& crafter, const std::shared_ptr<Scroll>& scroll) {
    auto& items = player().itemList;
    // Compares pointers, not names: with two scrolls of the same recipe in the inventory, only the
    // one that was chosen is found.
    const auto it = std::find(items.begin(), items.end(), std::static_pointer_cast<Item>(scroll));
    // The null test stands apart from the search, since a null scroll could match an empty
    // inventory entry and is dereferenced below.
    if (!scroll || it == items.end()) return false;
    crafter.addRecipe(*scroll);
    // The caller's pointer keeps the scroll alive after the inventory lets go of it, so it can
    // still be counted.
    player().removeItem(static_cast<size_t>(it - items.begin()));
    player().countItems("used", *scroll, 1);
    return true;
}

void CrafterEasyLearnOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // Copied, because the Confirm callback keeps the crafter and the scroll until the tap, long
    // after this event is over.
    const Args args = screenArgs<Args>(e);
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    shade(BACKDROP_ALPHA);
    panel(PANEL, PANEL_SIZE, {0.1f, 0.08f, 0.06f, 0.95f}, 12)->addTouchListener(blockTouch);
    // Added before the title and slightly offset, so it lies underneath as a shadow.
    auto shadow = label("Learn Recipe", {TITLE.x + 0.004f, TITLE.y + 0.008f}, titleFont, 55, 0,
                        engine::TextAlign::Center);
    shadow->setFillColor(0, 0, 0, 1);
    label("Learn Recipe", TITLE, titleFont, 55, 0, engine::TextAlign::Center);
    const std::string name = args.scroll ? args.scroll->name : "";
    label("Learn " + name + " recipe?", QUESTION, titleFont, 35, 0.65f * W_, engine::TextAlign::Center);
    button(CONFIRM, "Confirm", [args] {
        playClick();
        if (args.crafter) learn(*args.crafter, args.scroll);
        showFullTitle();
        globalToFront();
        openScreen("MainMenu", {.effect = SceneEffect::SlideRight, .time = SLIDE});
    });
    button(
        CANCEL, "Cancel",
        [] {
            playClick();
            closeOverlay();
            showFullTitle();
            globalToFront();
        },
        "Cancel");
}

} // namespace game
