/*
 * Shows a hero's abilities or passives as a row of icons with a description below, changes an
 * ability's tier and exchanges abilities with the reserves in manageList. Two entries counted from
 * 1 drive it: _skillID in the list _currentSort selects (1 abilities, 2 passives), and _manageID
 * in the reserves, where 0 means none picked. Taps set an entry and redraw the description; tier
 * changes and swaps go straight into the hero, followed by setDirty and a redraw from its lists.
 * startManage and cancelManage enclose the reserve mode.
 */
#include "game/screens/heroes/HeroSkillsOverlay.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/Motion.h"
#include "game/ui/RectButton.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/SkillIconGroup.h"
#include "game/views/SkillView.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr Spot TITLE{0.5f, 0.2f};
constexpr float ICON_Y = 0.36f;       // of the height
constexpr float FIRST_ICON_X = 0.23f; // of the width
constexpr Spot DESC{0.5f, 0.63f};
constexpr Spot TIER{0.16f, 0.63f};
constexpr Spot TOGGLE{0.86f, 0.56f};
constexpr Spot MANAGE{0.86f, 0.7f};
// Fixed units, not fractions: the strip runs from y 288 to 374, with its icons on the middle line
// at 288 + 43 = 331.
constexpr float RESERVE_TOP = 288, RESERVE_WIDTH = 675, RESERVE_HEIGHT = 86;
constexpr engine::Color STRIP_COLOR{0, 0, 0, 0.9f};
constexpr engine::Color ICON_STRIP_COLOR{0, 0, 0, 0.6f};
constexpr engine::Color TITLE_BOX{0, 0, 0, 0.8f};
constexpr float SELECTOR_SIZE = 72, TAKEOVER = 25;

// Entry 1 is list[0]; 0, negative entries and those past the end give null.
template <class List> std::shared_ptr<Skill> entryOf(const List& list, int entry) {
    return entry >= 1 && std::size_t(entry) <= list.size() ? list[std::size_t(entry - 1)] : nullptr;
}

void tween(const engine::DisplayObjectPtr& obj, engine::TweenParams p) {
    engine::Core::get().transitions().to(obj, std::move(p));
}

} // namespace

// Without a hero it stops after the shade and the empty layers. _skillID starts at 2 because
// drawIcons leaves out the first ability.
void HeroSkillsOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _hero = screenArgs<Args>(e).hero;
    shade(0.6f);
    // Layers made later lie above earlier ones, so the tutorial covers the controls.
    for (auto* layer : {&_panelLayer, &_iconLayer, &_descLayer, &_buttonLayer, &_reserveLayer, &_titleLayer,
                        &_tutorialLayer})
        *layer = d::newGroup(view().get());
    if (!_hero) return;
    _skillID = 2, _manageID = 0, _currentSort = 1;
    // Read once at opening; it decides whether there is a Manage button and whether the tutorial
    // may run.
    _hadReserves = !_hero->manageList.empty();

    engine::DisplayObjectPtr back = d::newImageRect(_panelLayer.get(), "UI/UI Overlay 3.png", W_, 210);
    // If the image is missing, a plain panel of the same height stands in; panel takes fractions,
    // hence 210 / H_.
    if (!back) back = panel({0.5f, 0.5f}, {1, 210 / H_}, {0.1f, 0.08f, 0.07f, 1}, 0, _panelLayer.get());
    back->x = W_ / 2, back->y = H_ / 2;
    back->addTouchListener(blockTouch);
    auto title = label("Skills", TITLE, titleFont, 60, 0, engine::TextAlign::Center, _titleLayer.get());
    // The box needs the title's measured size, so it is made second and the title is then raised
    // above it.
    auto box = d::newRoundedRect(_titleLayer.get(), title->x, title->y, title->width + 30, title->height, 8);
    box->setFillColor(TITLE_BOX);
    title->toFront();
    panel({0.5f, ICON_Y}, {1, 80 / H_}, ICON_STRIP_COLOR, 0, _titleLayer.get());

    _toggle = button(
        TOGGLE, "Abilities", [this] { toggle(); }, "", 34, _buttonLayer.get());
    if (_hadReserves)
        _manage = button(
            MANAGE, "Manage", [this] { startManage(); }, "", 34, _buttonLayer.get());

    drawIcons();
    describeSelected();
    if (_hero->newSkill && !_icons.empty()) {
        // The badge sits at the last icon's upper right, 36 across and 36 up from its middle. It
        // has to come after drawIcons, which removes a badge, and clearing newSkill keeps it from
        // returning at the next opening.
        const auto& last = _icons.back();
        _badge = d::newImageRect(_iconLayer.get(), "UI/New Exclaim Tab.png", 44.6f, 117.2f);
        if (!_badge) _badge = d::newCircle(_iconLayer.get(), 0, 0, 10);
        _badge->x = last->x + SELECTOR_SIZE / 2, _badge->y = last->y - SELECTOR_SIZE / 2;
        _hero->newSkill = false;
    }
    _tutorialID = Game().getTutorialID(LABEL);
    // Without reserves there is no Manage button to explain, so the row is dropped for this
    // opening and not marked as viewed.
    if (_tutorialID && _hadReserves) {
        disableBackBtn = true;
        runTutorial(*_tutorialID);
    } else {
        _tutorialID.reset();
    }

    // The panel unfolds, the rest fades in, the title and icons drop in; none scaled by the speed.
    _panelLayer->xScale = 0.01f, _panelLayer->x = W_ / 2;
    // Moving x along with xScale opens the panel from its middle: a child at W_ / 2 appears at x +
    // xScale * W_ / 2, which is 0.505 W_ at the start and 0.5 W_ at the end.
    engine::TweenParams unfold;
    unfold.x = 0.f, unfold.xScale = 1.f, unfold.time = 200;
    tween(_panelLayer, unfold);
    for (const auto& layer : {_iconLayer, _descLayer, _buttonLayer}) {
        layer->alpha = 0;
        engine::TweenParams fade;
        // The delay equals the unfolding time, so these layers appear once the panel is open.
        fade.alpha = 1.f, fade.time = 200, fade.delay = 200, fade.easing = modalTransition;
        tween(layer, fade);
    }
    _titleLayer->y = -H_ / 2;
    engine::TweenParams drop;
    drop.y = 0.f, drop.time = 300, drop.easing = modalTransition;
    tween(_titleLayer, drop);
}

// Rebuilds the row from the hero's list. Abilities start at index 1 and passives at 0, so _skillID
// 3 among abilities is icon 3 - 1 - 1 = 1, the second drawn, while _skillID 1 among passives is
// icon 0. selectIcon repeats this sum and has to change with it.
void HeroSkillsOverlay::drawIcons() {
    namespace d = engine::display;
    for (const auto& icon : _icons)
        icon->removeSelf();
    _icons.clear();
    if (_badge) _badge->removeSelf(), _badge.reset();
    if (_selector) _selector->removeSelf(), _selector.reset();
    const bool passives = _currentSort == 2;
    const std::size_t first = passives ? 0 : 1;
    const std::size_t count = passives ? _hero->passiveList.size() : _hero->abilityList.size();
    for (std::size_t i = first; i < count; ++i) {
        const Skill& skill = passives ? static_cast<const Skill&>(*_hero->passiveList[i])
                                      : static_cast<const Skill&>(*_hero->abilityList[i]);
        // The entry counts in the full list, not in the drawn row, so the listener can store it in
        // _skillID as it is.
        const int entry = int(i) + 1;
        const float x = (FIRST_ICON_X + ICON_STEP * float(i - first)) * W_;
        auto icon = SkillView::newIcon(
            skill, entry, x, ICON_Y * H_, passives,
            [this, entry](engine::TouchEvent& ev) {
                if (ev.phase == "ended") selectIcon(entry);
                return true;
            },
            _iconLayer.get());
        _icons.push_back(icon);
    }
    _selector = d::newImageRect(_iconLayer.get(), "UI/Selector_Thick.png", SELECTOR_SIZE, SELECTOR_SIZE);
    const int shown = _skillID - int(first) - 1;
    if (_selector) {
        // Hidden when the selected entry has no icon, as with an empty list.
        _selector->isVisible = shown >= 0 && std::size_t(shown) < _icons.size();
        if (_selector->isVisible) _selector->x = _icons[std::size_t(shown)]->x, _selector->y = ICON_Y * H_;
    }
}

// The old tier control is a child of the layer and goes with it, so just the pointer is left to
// drop. Passives and reserves pass false and get no arrows.
void HeroSkillsOverlay::drawSkillDesc(const Skill& skill, bool tierControl) {
    namespace d = engine::display;
    _descLayer->removeAll();
    _tier.reset();
    SkillView::newSkillDesc(skill, DESC.px(), DESC.py(), _descLayer.get());
    if (!tierControl) return;
    _tier = d::newGroup(_descLayer.get());
    auto numeral = d::newText(_tier.get(), Skill::getNumeral(skill.level).value_or(""), TIER.px(), TIER.py(),
                              textFont, 28, 0, engine::TextAlign::Center);
    numeral->setFillColor(fontColor);
    auto arrow = [this](const char* dir, float y, int delta) {
        auto a = ArrowButton::create(TIER.px(), y, _tier.get(), dir, [this, delta](engine::TouchEvent& ev) {
            if (ev.phase == "ended") changeTier(delta);
            return true;
        });
        a->xScale = a->yScale = 0.8f;
    };
    arrow("Up", TIER.py() - 40, +1);
    arrow("Down", TIER.py() + 40, -1);
}

// The entry skillID of the shown list, with the tier control for an active ability that has tiers.
void HeroSkillsOverlay::describeSelected() {
    if (_currentSort == 2) {
        if (auto p = entryOf(_hero->passiveList, _skillID)) drawSkillDesc(*p, false);
        return;
    }
    // entryOf would hand back a plain Skill; the bounds test written out here keeps the list's own
    // element type for getMaxAbilityLevel.
    auto a = _skillID >= 1 && std::size_t(_skillID) <= _hero->abilityList.size()
                 ? _hero->abilityList[std::size_t(_skillID - 1)]
                 : nullptr;
    if (a) drawSkillDesc(*a, _hero->getMaxAbilityLevel(*a) > 1);
}

// Moves the selector instead of rebuilding the row, so the icon whose listener is running stays in
// place. The first pick also takes the badge away.
void HeroSkillsOverlay::selectIcon(int entry) {
    _skillID = entry;
    describeSelected();
    const std::size_t first = _currentSort == 2 ? 0 : 1;
    const int shown = entry - int(first) - 1;
    if (_selector && shown >= 0 && std::size_t(shown) < _icons.size()) {
        _selector->isVisible = true;
        _selector->x = _icons[std::size_t(shown)]->x;
    }
    if (_badge) _badge->removeSelf(), _badge.reset();
    playClick();
}

// Both redraws read the hero again, so the numeral follows the new level. _skillID is unchanged,
// which puts the selector back on the same icon.
void HeroSkillsOverlay::changeTier(int delta) {
    _hero->adjustAbilityLevel(_skillID, delta);
    describeSelected();
    drawIcons();
    Game().setDirty();
}

// Each list opens on its first drawn icon, entry 1 for passives and 2 for abilities. Reserves
// replace abilities, so Manage is disabled while passives show.
void HeroSkillsOverlay::toggle() {
    playClick();
    _currentSort = _currentSort == 1 ? 2 : 1;
    _skillID = _currentSort == 2 ? 1 : 2;
    _toggle->changeText(_currentSort == 2 ? "Passives" : "Abilities");
    if (_manage) {
        if (_currentSort == 2)
            _manage->disable();
        else
            _manage->enable();
    }
    drawIcons();
    describeSelected();
}

// Hiding the toggle keeps the row on abilities for as long as reserves are managed. It and Manage
// are hidden rather than removed, because cancelManage shows them again.
void HeroSkillsOverlay::startManage() {
    playClick();
    _managing = true;
    _toggle->isVisible = false;
    _manageID = 0;
    if (_currentSort != 1) {
        _currentSort = 1, _skillID = 2;
        drawIcons();
        describeSelected();
    }
    if (_manage) _manage->isVisible = false;
    // Swap over Cancel, where the toggle and "Manage" stood: the reserve row takes the bottom.
    _swap = button(
        TOGGLE, "Swap", [this] { swap(); }, "", 34, _buttonLayer.get());
    // Disabled until pickReserve has chosen something to swap in.
    _swap->disable();
    _cancel = button(
        MANAGE, "Cancel", [this] { cancelManage(); }, "Cancel", 34, _buttonLayer.get());
    drawReserves();
}

// Up to ROW_FIT reserves stand in a fixed row, more in a scroll view. The fixed row uses the
// screen's coordinates and starts one step left of the first ability icon; the scroll view's icons
// use its content's own, where y is half the strip's height.
void HeroSkillsOverlay::drawReserves() {
    namespace d = engine::display;
    _reserveLayer->removeAll();
    _reserveIcons.clear();
    _reserveStrip.reset();
    _reserveSelector.reset();
    const auto& list = _hero->manageList;
    engine::Group* into = _reserveLayer.get();
    float left = (FIRST_ICON_X - ICON_STEP) * W_, y = RESERVE_TOP + RESERVE_HEIGHT / 2;
    if (list.size() > ROW_FIT) {
        engine::ScrollView::Options o;
        o.width = RESERVE_WIDTH, o.height = RESERVE_HEIGHT, o.backgroundColor = STRIP_COLOR;
        o.scrollWidth = ICON_STEP * W_ * float(list.size()) + 40;
        _reserveStrip = d::newScrollView(_reserveLayer.get(), o);
        _reserveStrip->x = (W_ - RESERVE_WIDTH) / 2, _reserveStrip->y = RESERVE_TOP;
        into = _reserveStrip->content().get();
        left = SkillIconGroup::SIZE / 2 + 10, y = RESERVE_HEIGHT / 2;
    } else {
        panel({0.5f, y / H_}, {RESERVE_WIDTH / W_, RESERVE_HEIGHT / H_}, STRIP_COLOR, 0, into);
    }
    std::weak_ptr<engine::ScrollView> strip = _reserveStrip; // the icons live inside it
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int entry = int(i) + 1;
        auto icon = SkillView::newIcon(
            *list[i], entry, left + ICON_STEP * W_ * float(i), y, false,
            [this, entry, strip](engine::TouchEvent& ev) {
                // A sideways drag of 25 or more goes to the scroll view: from xStart 300, x 280 is
                // still a tap and x 275 scrolls. In the fixed row the pointer is empty, so
                // movement is ignored and the release picks.
                if (auto s = strip.lock();
                    s && ev.phase == "moved" && std::fabs(ev.x - ev.xStart) >= TAKEOVER) {
                    s->takeFocus(ev);
                    return true;
                }
                if (ev.phase == "ended") pickReserve(entry);
                return true;
            },
            into);
        _reserveIcons.push_back(icon);
    }
    // Made after the icons so that it lies over them, and hidden until pickReserve places it.
    _reserveSelector = d::newImageRect(into, "UI/Selector_Thick.png", SELECTOR_SIZE, SELECTOR_SIZE);
    if (_reserveSelector) _reserveSelector->isVisible = false;
}

// _reserveIcons holds one icon per entry of manageList, so this bounds test also covers the index
// into that list. The description changes to the reserve while _skillID still holds the ability to
// be replaced.
void HeroSkillsOverlay::pickReserve(int entry) {
    if (entry < 1 || std::size_t(entry) > _reserveIcons.size()) return;
    _manageID = entry;
    if (_reserveSelector) {
        _reserveSelector->isVisible = true;
        _reserveSelector->x = _reserveIcons[std::size_t(entry - 1)]->x;
        _reserveSelector->y = _reserveIcons[std::size_t(entry - 1)]->y;
    }
    drawSkillDesc(*_hero->manageList[std::size_t(entry - 1)], false);
    _swap->enable();
    playClick();
}

// Both entries are used before _manageID is cleared. _skillID stays, so the description shows what
// now stands at that place. The reserve row comes back with nothing picked, and the mode stays on
// for further swaps.
void HeroSkillsOverlay::swap() {
    if (_manageID == 0) return;
    _hero->swapAbility(_skillID, _manageID);
    Game().setDirty();
    _manageID = 0;
    describeSelected();
    drawIcons();
    drawReserves();
    _swap->disable();
    playClick();
}

// Leaves the reserve mode without undoing swaps already made. Selecting entry 2 again replaces a
// reserve's description with an ability's, including its tier control if it has one.
void HeroSkillsOverlay::cancelManage() {
    _managing = false;
    _reserveLayer->removeAll();
    _reserveIcons.clear();
    _reserveStrip.reset();
    if (_swap) _swap->removeSelf(), _swap.reset();
    if (_cancel) _cancel->removeSelf(), _cancel.reset();
    if (_manage) _manage->isVisible = true;
    _skillID = 2, _manageID = 0;
    drawIcons();
    describeSelected();
    _toggle->isVisible = true;
    playClick();
}

// row is captured by value because the callback resets _tutorialID. The layer is emptied from a
// timer, as the callback belongs to a panel inside it.
void HeroSkillsOverlay::runTutorial(int row) {
    _panel = TutorialPanel::openRow(*_tutorialLayer, row, [this, row](int) {
        Game().tutorialViewed[row] = 1;
        Game().removeTutorialTrigger("Manage Tutorial");
        auto layer = _tutorialLayer;
        engine::Core::get().timers().performWithDelay(0, [layer] { layer->removeAll(); });
        _panel.reset();
        _tutorialID.reset();
    });
}

// The sheet's stats are redrawn because tiers or abilities may have changed here; its buttons
// return after this view has been emptied. With no sheet found, just the view is cleared.
void HeroSkillsOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    auto* sheet = HeroStatsMenu::find();
    if (sheet) sheet->redrawStats();
    view()->removeAll();
    if (sheet) sheet->showButtons();
}

} // namespace game
