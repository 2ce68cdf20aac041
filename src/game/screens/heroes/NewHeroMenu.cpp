/*
 * Builds the class picker for hiring a hero: a carousel of portraits beside a panel with the class
 * name and two lines of text. The background and an empty content group are made once in create,
 * while show fills that group and hide empties it, so each visit starts afresh on the first class.
 * The 1-based _currHero ties the parts together: the carousel callback sets it, writePanel turns
 * it into text, and the "Select" button passes the matching name on to NewHeroConfirmOverlay.
 */
#include "game/screens/heroes/NewHeroMenu.h"

#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroMenu.h"
#include "game/screens/heroes/NewHeroConfirmOverlay.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/SlideCarousel.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BACKGROUND_COLOR{0.16f, 0.12f, 0.1f, 1};
constexpr engine::Color PANEL_COLOR{0, 0, 0, 0.7f};
constexpr float PORTRAIT_SIZE = 400;
constexpr Spot CAROUSEL{0.3f, 0.58f};
constexpr Spot TEXT_PANEL{0.72f, 0.5f};
constexpr Extent TEXT_PANEL_SIZE{0.5f, 0.36f};
constexpr Spot NAME{0.72f, 0.4f};
constexpr Spot LINE1{0.72f, 0.52f};
constexpr Spot LINE2{0.72f, 0.6f};
constexpr Spot SELECT{0.72f, 0.84f};
// The "back" button is drawn only once this tutorial row has been seen.
constexpr int HIRE_TUTORIAL_ROW = 30; // the back button comes with the daily board
// Fractions of the width: the hand starts at 0.9 and is sent by HINT_END - HINT_X = -0.1, a tenth
// of the width to the left.
constexpr float HINT_X = 0.9f, HINT_END = 0.8f;

} // namespace

// Rows follow the order of HERO_NAMES, since writePanel uses one index for both; a class added or
// moved in one must be added or moved in the other.
const std::array<std::array<const char*, 2>, 5>& NewHeroMenu::heroDesc() {
    static const std::array<std::array<const char*, 2>, 5> desc{{
        {"A formidable fighter with strong offensive", "and defensive abilities"},
        {"A nimble assassin that relies on speed", "to outmanuever foes"},
        {"A wise mage that uses intellect and powerful", "lightning magic to destroy her foes"},
        {"A fallen warrior that uses dark magic", "to corrupt foes"},
        {"A noble crusader with powerful healing and a", "strong arm"},
    }};
    return desc;
}

void NewHeroMenu::create(const engine::SceneEvent&) {
    backdrop(HeroMenu::BACKGROUND, BACKGROUND_COLOR);
    _content = engine::display::newGroup(view().get());
}

// Builds everything in the "will" phase and ignores other phases, so the content is not drawn
// twice in one visit.
void NewHeroMenu::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _currHero = 1;
    _tutorialID = Game().getTutorialID(LABEL);
    showTopLayer(false);
    _title = std::make_shared<TitleBar>(*_content, "New Hero");
    _title->hideTitle();
    _title->hideResources();

    std::vector<engine::DisplayObjectPtr> slides;
    for (const char* name : HERO_NAMES) {
        auto picture = d::newImageRect(nullptr, std::string("Heroes/") + name + "_512.png", PORTRAIT_SIZE,
                                       PORTRAIT_SIZE);
        // The picture is detached from its parent before it goes to the carousel, which receives
        // _content as the group to work in.
        if (picture) picture->removeSelf();
        // Pushed even when the picture is null, so that slide n stays lined up with HERO_NAMES[n -
        // 1].
        slides.push_back(picture);
    }
    _carousel = SlideCarousel::newSwipeObject(
        _content.get(), slides,
        [this](const CarouselEvent& ev) {
            // The first report from the carousel ends the swipe hint; later calls find no hand and
            // do nothing.
            stopHint();
            _currHero = ev.slide;
            writePanel();
        },
        CAROUSEL.py(), CAROUSEL.py(), CAROUSEL.px());

    panel(TEXT_PANEL, TEXT_PANEL_SIZE, PANEL_COLOR, 10, _content.get());
    _name = label("", NAME, titleFont, 34, 0, engine::TextAlign::Center, _content.get());
    _line1 = label("", LINE1, textFont, 14, 0, engine::TextAlign::Center, _content.get());
    _line2 = label("", LINE2, textFont, 14, 0, engine::TextAlign::Center, _content.get());
    // The labels were created empty, so the first class is written here without waiting for a
    // swipe.
    writePanel();

    ConfirmButton::create(
        SELECT.px(), SELECT.py(), _content.get(),
        [this](engine::TouchEvent& ev) {
            if (ev.phase != "ended") return true;
            openScreen("NewHeroConfirmOverlay", {.kind = ScreenKind::Overlay, .time = milliseconds(150)},
                       NewHeroConfirmOverlay::Args{HERO_NAMES[_currHero - 1], _tutorialID});
            return true;
        },
        "Select", 34);

    if (Game().tutorialSeen(HIRE_TUTORIAL_ROW)) {
        NavButton::create("back", _content.get(), [](engine::TouchEvent& ev) {
            if (ev.phase != "ended") return true;
            openScreen("HeroMenu", {.time = milliseconds(150)});
            // The shared group is shown and raised after HeroMenu has been requested; without a
            // running Shell there is nothing to restore.
            if (auto* app = Shell::currentPtr(); app && app->globalGroup) {
                app->globalGroup->isVisible = true;
                app->globalGroup->toFront();
            }
            return true;
        });
    }

    // The back button setting and the hand follow the same tutorial ID, read anew on each show.
    disableBackBtn = _tutorialID.has_value();
    if (_tutorialID) {
        _hand = std::make_unique<TutorialHand>(HINT_X * W_, H_ / 2, *_content);
        _hand->swipeHint((HINT_END - HINT_X) * W_);
    }
}

void NewHeroMenu::writePanel() {
    // Slide 1 becomes index 0 and slide 5 index 4; a number outside 1 to 5 is pulled to the
    // nearest end before the arrays are read.
    const int i = std::clamp(_currHero, 1, int(HERO_NAMES.size())) - 1;
    _name->setText(HERO_NAMES[i]);
    _line1->setText(heroDesc()[i][0]);
    _line2->setText(heroDesc()[i][1]);
}

void NewHeroMenu::stopHint() {
    if (_hand) _hand->removeSelf();
    _hand.reset();
}

void NewHeroMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // The hand, carousel and title bar are let go before the group they were built in is emptied;
    // the group itself stays for the next show.
    stopHint();
    _carousel.reset();
    _title.reset();
    _content->removeAll();
}

} // namespace game
