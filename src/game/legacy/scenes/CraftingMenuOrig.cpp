/*
 * Draws two alternative layouts into the same view, with the title lines and the back button
 * shared between them. A show puts up the template cards and an empty carousel group. Calling
 * drawCarouselLayout wipes the view and builds the carousel, its items and the slots instead. The
 * carousel reports back through craftingSwipeListener, and hide drops the display objects together
 * with the handles that either layout left in the members.
 */
#include "game/legacy/scenes/CraftingMenuOrig.h"

#include <chrono>
#include <string>

#include "engine/display/Display.h"
#include "engine/system/Console.h"
#include "game/base/UIData.h"
#include "game/legacy/helpers/GotoFunctions.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/NavButton.h"
#include "game/views/EquipmentCard.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds ZOOM_TIME{100};

void backToCrafterHub(engine::Group* group) {
    NavButton::create("back", group, [](engine::TouchEvent& t) {
        // Only the end of a touch changes the screen; the earlier phases are just reported as
        // handled.
        if (t.phase == "ended")
            openScreen("CrafterMenu", {.effect = SceneEffect::ZoomOutInFade, .time = ZOOM_TIME});
        return true;
    });
}

} // namespace

void CraftingMenuOrig::titleLines() {
    label("Blacksmith", TITLE, titleFont, 40, 0, engine::TextAlign::Center);
    label("Lv 10", LEVEL, titleFont, 26, 0, engine::TextAlign::Center);
    label("Gold 100", GOLD, titleFont, 26, 0, engine::TextAlign::Center);
}

void CraftingMenuOrig::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    titleLines();
    // The layout's carousel group stays empty.
    _carouselGroup = d::newGroup(view().get());
    for (std::size_t i = 0; i < TEMPLATES.size(); ++i) {
        // Positions are fractions of the screen: the centres fall at 0.2, 0.4, 0.6 and 0.8 of the
        // width, and cards 0.18 wide leave gaps of 0.02.
        const Spot at{FIRST_CARD + CARD_STEP * static_cast<float>(i), CARDS_Y};
        panel(at, CARD, {0.2f, 0.12f, 0.06f, 1}, 8);
        const std::string name = TEMPLATES[i];
        label(name, {at.x, at.y - 0.17f}, titleFont, 26, 0, engine::TextAlign::Center);
        // A null picture is tolerated: the card then keeps just its name and count.
        if (auto picture = d::newImageRect(view().get(), "Equipment/" + name + ".png", PICTURE, PICTURE))
            picture->x = at.px(), picture->y = at.py();
        label("0 / 5", {at.x, at.y + 0.17f}, titleFont, 22, 0, engine::TextAlign::Center);
    }
    backToCrafterHub(view().get());
}

void CraftingMenuOrig::drawCarouselLayout() {
    namespace d = engine::display;
    // In place of the layout a show drew.
    view()->removeAll();
    // The wipe took the titles and the old carousel group too, so both are made again.
    titleLines();
    _carouselGroup = d::newGroup(view().get());
    std::vector<engine::DisplayObjectPtr> slides;
    // Emptied first, so that a second call does not add five more items to the old ones.
    _panels.clear();
    for (int i = 0; i < PANELS; ++i) {
        EquipmentParams params;
        // There are more panels than templates, so the index wraps: panel 4 takes 4 % 4 = 0 and
        // shows "Dagger" again.
        params.name = TEMPLATES[static_cast<std::size_t>(i) % TEMPLATES.size()];
        auto item = std::make_shared<Equipment>(params);
        _panels.push_back(item);
        slides.push_back(EquipmentCard::newGraphic(*item, 0, 0, nullptr));
    }
    _carousel = SlideCarousel::newSwipeObject(
        _carouselGroup.get(), slides, [this](const CarouselEvent& event) { craftingSwipeListener(event); },
        0.5f * H_, EquipmentCard::HEIGHT, 0.3f * W_);
    // Column is i % 2 and row is i / 2, so i = 2 stands one step of 72 below the first slot and i
    // = 3 one step right and one down.
    for (int i = 0; i < 4; ++i) {
        slotFrame(view().get(), FIRST_SLOT.px() + SLOT_STEP * static_cast<float>(i % 2),
                  FIRST_SLOT.py() + SLOT_STEP * static_cast<float>(i / 2), SLOT, [] {
                      openScreen(
                          "AddMaterialOverlay",
                          {.kind = ScreenKind::Overlay, .effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
                  });
    }
    backToCrafterHub(view().get());
    // Its "start" is a forward button.
    NavButton::create("forward", view().get(),
                      [](engine::TouchEvent& t) { return gotoCraftConfirmOverlay(t); });
    label("Iron Ore  0 / 10", {0.72f, 0.75f}, titleFont, 24, 0, engine::TextAlign::Center);
}

void CraftingMenuOrig::craftingSwipeListener(const CarouselEvent& event) {
    engine::Console::print("slide " + std::to_string(event.slide));
    // The count below goes up even when there is no carousel to clean.
    if (_carousel) _carousel->cleanUp();
    ++_cleanUps;
}

void CraftingMenuOrig::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    // The member still holds the group after the view let go of it, so its children can be removed
    // before the handle is dropped.
    if (_carouselGroup) _carouselGroup->removeAll();
    _carouselGroup.reset();
    _carousel.reset();
    _panels.clear();
}

} // namespace game::legacy
