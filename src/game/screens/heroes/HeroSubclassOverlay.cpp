/*
 * Gives a hero without a subclass a choice of classes, and a hero that has one a paid reset. show
 * picks the form by hero->subclass. A choice leads on to a popup on the stage, and only confirming
 * there changes the hero; a reset is confirmed in the form itself. Both paths recompute the stats,
 * redraw the sheet if there is one and close the overlay. The popup actions capture the hero and a
 * weak reference to the popup but never the overlay, so they do not depend on it still being
 * there.
 */
#include "game/screens/heroes/HeroSubclassOverlay.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Opener.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/Motion.h"
#include "game/ui/PictureButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"

namespace game {

namespace {

constexpr engine::Color DARK{0.05f, 0.05f, 0.05f, 1};
constexpr engine::Color TITLE_BOX{0, 0, 0, 0.8f};
constexpr Spot QUESTION{0.9f, 0.14f};
constexpr float OFFER_Y = 0.46f, SELECT_Y = 0.68f, SELECT_SCALE = 0.8f;
constexpr Spot POPUP_TITLE{0.5f, 0.34f};
constexpr Spot POPUP_TEXT{0.5f, 0.5f};
constexpr Spot POPUP_CONFIRM{0.38f, 0.74f};
constexpr Spot POPUP_CANCEL{0.62f, 0.74f};
constexpr float RESET_LINE_X = 0.15f, RESET_LINE_Y = 0.45f;
constexpr Spot RESET_CONFIRM{0.38f, 0.62f};
constexpr Spot RESET_CANCEL{0.62f, 0.62f};
constexpr const char* INFO_TEXT =
    "Subclassing allows you to use another class' basic abilities and passives. "
    "For more detailed information you can view the link below.";

engine::TextPtr text(engine::Group* into, const std::string& s, Spot at, const char* font, float size,
                     float wrap = 0) {
    auto t = engine::display::newText(into, s, at.px(), at.py(), font, size, wrap, engine::TextAlign::Center);
    t->setFillColor(fontColor);
    return t;
}

// A title on a black box fitted to it.
void boxedTitle(engine::Group* into, const std::string& s, Spot at) {
    // The box is made first so that it lies under the text, and its size of 10 by 10 is only
    // temporary: the real one is known once the text has been measured.
    auto box = engine::display::newRoundedRect(into, at.px(), at.py(), 10, 10, 8);
    box->setFillColor(TITLE_BOX);
    auto t = text(into, s, at, titleFont, 60);
    box->width = t->width + 30, box->height = t->height;
}

// The action runs on release only, and an empty one gives a button that does nothing.
std::shared_ptr<RectButton> rectButton(engine::Group* into, Spot at, const std::string& label,
                                       std::function<void()> action, const std::string& style = "") {
    return RectButton::create(
        at.px(), at.py(), into, style,
        [action](engine::TouchEvent& e) {
            if (e.phase == "ended" && action) action();
            return true;
        },
        label);
}

// A popup above everything on the screen: its own backdrop (a release closes the popup only) and
// the dark panel; the popup removes itself once the touch that closed it is over.
engine::GroupPtr newPopup() {
    namespace d = engine::display;
    auto popup = d::newGroup(&engine::Core::get().stage());
    // The backdrop is a child of the popup, so a strong reference in its listener would form a
    // ring that keeps both alive.
    std::weak_ptr<engine::Group> ref = popup;
    ModalBackdrop::create(
        popup.get(),
        [ref](engine::TouchEvent& e) {
            if (e.phase == "ended")
                if (auto p = ref.lock()) {
                    // Hidden at once but removed by a timer, because the listener now running
                    // belongs to an object inside the popup. The timer's own strong pointer keeps
                    // the popup alive until then.
                    p->isVisible = false;
                    engine::Core::get().timers().performWithDelay(0, [p] { p->removeSelf(); });
                }
            return true;
        },
        0.6f);
    // Wider than the screen, so its side edges stay out of view.
    auto panel = d::newRect(popup.get(), W_ / 2, H_ / 2, 1.1f * W_, 0.3f * H_);
    panel->setFillColor(DARK);
    // Without this a tap on the panel could reach the backdrop behind it and close the popup.
    panel->addTouchListener(blockTouch);
    return popup;
}

// The popup's buttons hold it weakly: it holds them.
void removePopup(const std::weak_ptr<engine::Group>& ref) {
    // If the popup is already gone the lock gives null and there is nothing to remove.
    auto popup = ref.lock();
    if (!popup) return;
    popup->isVisible = false;
    engine::Core::get().timers().performWithDelay(0, [popup] { popup->removeSelf(); });
}

// Closes the subclass overlay when it is still the one open.
void closeSubclassOverlay() {
    // A popup can outlive the overlay it came from, and a different overlay may be open by the
    // time its button is pressed; the name test keeps that one from being closed.
    if (engine::Core::get().scenes().overlayName() == "HeroSubclassOverlay")
        Shell::current().sceneManager.closeOverlay();
}

} // namespace

// A class that is not in the list would be offered all five, since nothing is left out.
std::vector<std::string> HeroSubclassOverlay::offers(const std::string& heroClass) {
    std::vector<std::string> list;
    for (const char* c : CLASSES)
        if (heroClass != c) list.emplace_back(c);
    return list;
}

int64_t HeroSubclassOverlay::resetPrice(int resets) {
    // Past the end of the table the price stays at its last entry, and a negative count is taken
    // as 0. The table needs at least one entry for the clamp's bounds to be in order.
    return subclassResetCost[std::size_t(std::clamp(resets, 0, int(subclassResetCost.size()) - 1))];
}

void HeroSubclassOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _hero = screenArgs<Args>(e).hero;
    shade(ModalBackdrop::DEFAULT_ALPHA);
    for (auto* layer : {&_title, &_panel, &_buttons})
        *layer = d::newGroup(view().get());
    // Without a hero the screen shows just the shade; the layers exist but stay empty.
    if (!_hero) return;
    if (_hero->subclass)
        resetForm();
    else
        choiceForm();
}

void HeroSubclassOverlay::choiceForm() {
    namespace d = engine::display;
    auto back = d::newImageRect(_panel.get(), "UI/UI Overlay.png", W_, 195);
    engine::DisplayObjectPtr area = back;
    // When the image is not available a drawn panel of the same size takes its place, and the rest
    // of the form uses area for either. 195 / H_ turns the height into the fraction that panel
    // expects.
    if (!back) area = panel({0.5f, 0.5f}, {1, 195 / H_}, {0.1f, 0.08f, 0.07f, 1}, 0, _panel.get());
    area->x = W_ / 2, area->y = H_ / 2;
    area->addTouchListener(blockTouch);
    boxedTitle(_title.get(), "Subclass", {0.5f, 0.14f});
    PictureButton::create(
        QUESTION.px(), QUESTION.py(), _buttons.get(), "UI/Question Button.png", "UI/Question Button.png", 60,
        60,
        [](engine::TouchEvent& ev) {
            if (ev.phase == "ended") infoPopup();
            return true;
        },
        25);
    const auto list = offers(_hero->className);
    for (std::size_t n = 0; n < list.size(); ++n) {
        // Four offers stand at 0.23, 0.41, 0.59 and 0.77 of the width, evenly spaced about the
        // middle.
        const float x = 0.18f * float(n + 1) + 0.05f;
        if (auto pic = d::newImageRect(_panel.get(), "UI/Icons/UI_" + list[n] + "_Framed.png", 100, 100))
            pic->x = x * W_, pic->y = OFFER_Y * H_;
        // The action gets its own copies of the hero and the class instead of this, which the
        // static confirmPopup does not need.
        auto hero = _hero;
        const std::string cls = list[n];
        auto select = rectButton(_buttons.get(), {x, SELECT_Y}, "Select", [hero, cls] {
            confirmPopup(hero, cls);
            playClick();
        });
        select->xScale = select->yScale = SELECT_SCALE; // four side by side
    }
    entrance(0.02f * H_);
}

void HeroSubclassOverlay::resetForm() {
    namespace d = engine::display;
    auto dark = panel({0.5f, 0.5f}, {1.1f, 0.3f}, DARK, 0, _panel.get());
    dark->addTouchListener(blockTouch);
    // Worked out once, so the price shown, the price tested against the purse and the price
    // charged are the same number.
    _price = resetPrice(_hero->subclassResets);
    const bool affordable = player().gold >= _price;
    float x = RESET_LINE_X * W_;
    // Sets each object with its left edge at x and then moves x on by w. The coin is 40 wide and
    // passes 44, which leaves a gap of 4; with no coin the price follows the words directly.
    auto place = [&x](const engine::DisplayObjectPtr& obj, float w) {
        obj->anchorX = 0, obj->x = x, obj->y = RESET_LINE_Y * H_;
        x += w;
    };
    auto words = text(_buttons.get(), "Reset Subclass for ", {0, RESET_LINE_Y}, titleFont, 35);
    place(words, words->width);
    if (auto coin = d::newImageRect(_buttons.get(), "UI/Coin.png", 40, 40)) place(coin, 44);
    auto price = d::newText(_buttons.get(), std::to_string(_price), 0, 0, numberFont, 40);
    price->setFillColor(affordable ? fontColor : colorTable("Red").value_or(engine::Color{1, 0, 0, 1}));
    place(price, price->width + 4);
    auto mark = text(_buttons.get(), "?", {0, RESET_LINE_Y}, titleFont, 35);
    place(mark, mark->width);
    auto hero = _hero;
    // Copied before the reset, so the amount taken is the one that was shown, whatever the reset
    // does to the hero's count.
    const int64_t cost = _price;
    auto confirm = rectButton(_buttons.get(), RESET_CONFIRM, "Confirm", [hero, cost] {
        // The stats are worked out after the subclass is gone and before the sheet is redrawn, so
        // the sheet shows the new values.
        hero->resetSubclass();
        hero->determineStats();
        if (auto* sheet = HeroStatsMenu::find()) sheet->redraw();
        closeSubclassOverlay();
        player().removeGold(cost);
        if (auto* app = Shell::currentPtr(); app && app->title) app->title->updateGold();
    });
    // The form still opens for a player who cannot pay, with the price in red and only "Cancel"
    // usable.
    if (!affordable) confirm->disable();
    rectButton(_buttons.get(), RESET_CANCEL, "Cancel", closeOverlay, "Cancel");
    entrance(-0.03f * H_);
}

void HeroSubclassOverlay::entrance(float offset) {
    auto& tr = engine::Core::get().transitions();
    _panel->y = offset, _buttons->y = offset;
    // A group scales about its own origin at the left edge, so x runs from half the width down to
    // 0 while the scale grows to 1. Together they make the panel appear to open from the middle.
    _panel->xScale = 0.01f, _panel->x = W_ / 2;
    engine::TweenParams grow;
    grow.xScale = 1.f, grow.x = 0.f, grow.time = 200;
    tr.to(_panel, grow);
    _buttons->alpha = 0;
    engine::TweenParams fade;
    // The delay equals the panel's growing time, so the buttons fade in once it is fully open.
    fade.alpha = 1.f, fade.delay = 200, fade.time = 200, fade.easing = modalTransition;
    tr.to(_buttons, fade);
    // Starts half a screen height above its place and drops in. The reset form puts nothing in
    // this layer, so there the movement has no visible effect.
    _title->y = -0.5f * H_;
    engine::TweenParams drop;
    drop.y = 0.02f * H_, drop.time = 300, drop.easing = modalTransition;
    tr.to(_title, drop);
}

void HeroSubclassOverlay::confirmPopup(const HeroPtr& hero, const std::string& heroClass) {
    auto popup = newPopup();
    boxedTitle(popup.get(), "Are You Sure?", POPUP_TITLE);
    text(popup.get(), "Choose " + heroClass + " Subclass?", POPUP_TEXT, textFont, 30);
    std::weak_ptr<engine::Group> ref = popup;
    rectButton(popup.get(), POPUP_CONFIRM, "Confirm", [hero, heroClass, ref] {
        // The subclass has to be set before new skills are looked for, and determineStats comes
        // after both so that its result covers them.
        hero->selectSubclass(heroClass);
        // Looked up when the button is pressed, not when the popup is made, and null if there is
        // no sheet; the hero is changed either way.
        auto* sheet = HeroStatsMenu::find();
        if (sheet) sheet->redrawStats();
        hero->lookForNewSkill();
        // Passives add stats: the sheet and the next battle read them fresh.
        hero->determineStats();
        if (sheet) sheet->redrawStats();
        removePopup(ref);
        closeSubclassOverlay();
        playClick();
    });
    // Closes the popup alone, so the player is back at the offers.
    rectButton(
        popup.get(), POPUP_CANCEL, "Cancel", [ref] { removePopup(ref); }, "Cancel");
}

void HeroSubclassOverlay::infoPopup() {
    auto popup = newPopup();
    boxedTitle(popup.get(), "Subclassing", POPUP_TITLE);
    text(popup.get(), INFO_TEXT, POPUP_TEXT, textFont, 20, 0.8f * W_);
    std::weak_ptr<engine::Group> ref = popup;
    // Opens the address and then closes both the popup and the overlay, while a tap on the
    // backdrop closes only the popup.
    rectButton(popup.get(), {0.5f, 0.74f}, "More Info", [ref] {
        engine::Opener::open(DEFAULT::SUBCLASS_INFO_ADDRESS);
        removePopup(ref);
        closeSubclassOverlay();
        playClick();
    });
}

} // namespace game
