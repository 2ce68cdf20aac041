/*
 * Draws one hero's sheet and keeps it in step with the roster. The layers are made once in create,
 * filled in show from the hero named by the args, and emptied in hide, so they outlast their
 * contents. Moving to another hero redraws the picture, slots and stats but keeps the buttons and
 * only recomputes their visibility. The null state of the button handles tells the public methods
 * that no controls are built. The subclass overlay reaches the sheet through find and asks for a
 * redraw after it changes the hero.
 */
#include "game/screens/heroes/HeroStatsMenu.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroEquipArgs.h"
#include "game/screens/heroes/HeroMenu.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BACKGROUND_COLOR{0.16f, 0.12f, 0.1f, 1};
constexpr engine::Color STATS_PANEL_COLOR{0, 0, 0, 0.6f};
constexpr Spot STATS_PANEL{0.165f, 0.455f};
constexpr Extent STATS_PANEL_SIZE{0.3f, 0.61f};
constexpr float STATS_LEFT = 0.03f, STATS_RIGHT = 0.3f; // of the width
constexpr Spot NAME{0.165f, 0.23f};
constexpr float NAME_SIZE = 54;
constexpr float CLASS_Y = 0.315f;
constexpr float FIRST_ROW_Y = 0.38f, ROW_STEP = 0.042f;
constexpr float ROW_SIZE = 15;
constexpr std::array<float, 2> SLOT_X{0.45f, 0.85f};
constexpr std::array<float, 3> SLOT_Y{0.225f, 0.465f, 0.705f};
constexpr Spot PICTURE{0.625f, 0.52f};
constexpr float PICTURE_SIZE = 400;
constexpr int POSTERIZE_LEVELS = 7;
constexpr Spot RIGHT_ARROW{0.95f, 0.5f};
constexpr Spot LEFT_ARROW{0.3475f, 0.5f};
constexpr Spot SKILLS{0.65f, 0.92f};
constexpr Spot SUBCLASS{0.4f, 0.92f};
constexpr Spot HAND{0.58f, 0.96f};

struct StatRow {
    const char* label;
    double (*value)(const Hero&);
    // Blank rows to add above this one. Attack has index 2 and block 1, so it stands at place 3
    // and place 2 stays empty.
    int block;
};
// Three blocks, a blank row between them.
const std::array<StatRow, 8> STAT_ROWS{{
    {"Health", [](const Hero& h) { return double(h.hp); }, 0},
    {"Mana", [](const Hero& h) { return double(h.mp); }, 0},
    {"Attack", [](const Hero& h) { return double(h.atk); }, 1},
    {"Magic Attack", [](const Hero& h) { return double(h.matk); }, 1},
    {"Speed", [](const Hero& h) { return double(h.spd); }, 1},
    {"Critical Hit", [](const Hero& h) { return h.crit; }, 1},
    {"Defense", [](const Hero& h) { return double(h.def); }, 2},
    {"Magic Defense", [](const Hero& h) { return double(h.mdef); }, 2},
}};

// The anchor follows the alignment, so x is the left edge of a label but the right edge of a
// value, and both columns keep a straight edge whatever the length of the text.
engine::TextPtr rowText(engine::Group* into, const std::string& text, float x, float y,
                        engine::TextAlign align) {
    auto t = engine::display::newText(into, text, x, y, textFont, ROW_SIZE, 0, align);
    t->anchorX = align == engine::TextAlign::Right ? 1.f : 0.f;
    t->setFillColor(fontColor);
    return t;
}

} // namespace

// The dynamic_cast passes null through and turns a scene of another type into null, so callers
// have one result to test.
HeroStatsMenu* HeroStatsMenu::find() {
    auto* core = engine::Core::current();
    return core ? dynamic_cast<HeroStatsMenu*>(core->scenes().find("HeroStatsMenu")) : nullptr;
}

std::string HeroStatsMenu::abbreviation(const std::string& heroClass) {
    static const std::map<std::string, std::string> abbr = {{"Dark Knight", "Drk"},
                                                            {"Marauder", "Mrd"},
                                                            {"Stalker", "Stk"},
                                                            {"Shaman", "Shm"},
                                                            {"Cleric", "Clr"}};
    auto it = abbr.find(heroClass);
    return it == abbr.end() ? heroClass : it->second;
}

std::string HeroStatsMenu::classLine(const Hero& hero) {
    if (hero.subclass) return abbreviation(hero.className) + "/" + abbreviation(*hero.subclass);
    return hero.className + " (" + abbreviation(hero.className) + ")";
}

// The limit of 1e15 keeps the cast inside the range of long long. 12.0 gives "12"; a fraction goes
// through the stream with its default six significant digits, so 12.3456789 gives "12.3457".
std::string HeroStatsMenu::statText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream out;
    out << value;
    return out.str();
}

HeroStatsMenu::HeroStatsMenu() {
    backScene = BackScene{
        "HeroMenu",
        {.effect = SceneEffect::ZoomOutInFade, .time = milliseconds(150), .sound = SceneSound::BackClick},
        {}};
}

void HeroStatsMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    backdrop(HeroMenu::BACKGROUND, BACKGROUND_COLOR);
    // The groups join the view in the order of this list, the tutorial last. hide goes through the
    // same list, so a layer added here belongs there too.
    for (auto* layer : {&_controls, &_picture, &_slots, &_stats, &_buttons, &_swipe, &_tutorial})
        *layer = d::newGroup(view().get());
}

void HeroStatsMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _heroID = screenArgs<Args>(e).id;
    Hero* found = world().hero(_heroID);
    // An id that finds no hero falls back to the first place on the roster.
    if (!found) _heroID = 1;
    const auto& heroes = world().heroList;
    // Has to come before the clamp: with an empty list its upper bound would be 0, below the lower
    // bound of 1, which std::clamp does not allow. Nothing is built in that case.
    if (heroes.empty()) return;
    // Takes the shared pointer from the list, not the raw one found above, so the hero stays alive
    // while the sheet or an overlay holds it. Ids start at 1, so id 3 is index 2.
    _hero = heroes[std::size_t(std::clamp(_heroID, 1, int(heroes.size())) - 1)];
    showTopLayer(false);
    // Needs _hero to be set already, because it reads the hero's level for the "Subclass" button.
    buildControls();
    drawInventory();
    drawPicture();
    drawStats();
    const auto row = Game().getTutorialID(LABEL);
    // Set on each showing, so the back button is off while a tutorial row applies and on again at
    // the next showing without one.
    disableBackBtn = row.has_value();
    if (row) startTutorial(*row);
}

void HeroStatsMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // The hand goes before its layer is emptied, while the group it was built in still has its
    // contents.
    if (_hand) _hand->removeSelf();
    _hand.reset();
    _panel.reset();
    for (auto* layer : {&_controls, &_picture, &_slots, &_stats, &_buttons, &_swipe, &_tutorial})
        (*layer)->removeAll();
    // With these handles null, showButtons and hideButtons do nothing and the shown queries answer
    // false until the next show builds the controls again.
    _skills.reset();
    _subclass.reset();
    _exclaim.reset();
}

void HeroStatsMenu::buildControls() {
    namespace d = engine::display;
    // Swipes and arrows both end in switchHero, which ignores an id without a hero, so neither has
    // to know where the roster ends.
    SwipeCatcher::newSwipeModal(_swipe.get(), [this](const std::string& dir) {
        if (dir == "left") switchHero(_heroID - 1);
        if (dir == "right") switchHero(_heroID + 1);
    });
    panel(STATS_PANEL, STATS_PANEL_SIZE, STATS_PANEL_COLOR, 0, _controls.get());
    // The inner listener copies step, because it is called long after this helper has returned.
    auto arrow = [this](Spot at, const char* direction, int step) {
        ArrowButton::create(at.px(), at.py(), _buttons.get(), direction,
                            [this, step](engine::TouchEvent& ev) {
                                if (ev.phase != "ended") return true;
                                playClick();
                                switchHero(_heroID + step);
                                return true;
                            });
    };
    arrow(RIGHT_ARROW, "Right", 1);
    arrow(LEFT_ARROW, "Left", -1);
    _skills = button(
        SKILLS, "Skills", [this] { openSkills(); }, "", 40, _buttons.get());
    _subclass = button(
        SUBCLASS, "Subclass",
        [this] {
            openScreen("HeroSubclassOverlay",
                       {.kind = ScreenKind::Overlay, .sound = SceneSound::DefaultClick},
                       HeroOverlayArgs{_hero});
        },
        "", 36, _buttons.get());
    _exclaim = d::newImageRect(_buttons.get(), "UI/Exclaim.png", 50, 50);
    // A plain circle stands in when the image is not available. The mark therefore exists whenever
    // "Skills" does, and the other methods test only the button before they use it.
    if (!_exclaim) _exclaim = d::newCircle(_buttons.get(), 0, 0, 12);
    // The top right corner of "Skills": half the button's width to the right, less 4, and half its
    // height up.
    _exclaim->x = SKILLS.px() + RectButton::WIDTH / 2 - 4, _exclaim->y = SKILLS.py() - RectButton::HEIGHT / 2;
    _exclaim->isVisible = exclaimDue();
    NavButton::create("back", _buttons.get(), [](engine::TouchEvent& ev) {
        if (ev.phase == "ended") goBack();
        return true;
    });
    // The button is built for every hero and only hidden below the level, so changing to a hero of
    // another level takes no more than a new visibility.
    _subclass->isVisible = SUBCLASS_RESET && _hero->level >= SUBCLASS_LEVEL;
}

// Asked again at each redraw instead of being stored, so the mark follows the trigger and the
// current hero's list. _hero is tested first, which makes the call valid before a hero has been
// picked.
bool HeroStatsMenu::exclaimDue() const {
    return _hero && Game().doesTriggerExist("Manage Tutorial") && !_hero->manageList.empty();
}

// Takes the buttons off the sheet before the overlay opens; showButtons is the counterpart that
// brings them back.
void HeroStatsMenu::openSkills() {
    hideButtons();
    openScreen("HeroSkillsOverlay", {.kind = ScreenKind::Overlay, .sound = SceneSound::DefaultClick},
               HeroOverlayArgs{_hero});
}

void HeroStatsMenu::drawStats() {
    namespace d = engine::display;
    // Starting from an empty layer lets this run any number of times without doubling the texts.
    _stats->removeAll();
    if (!_hero) return;
    // Made before the name itself so that it lies beneath it, shifted slightly right and down.
    auto shadow = label(_hero->name, {NAME.x + 0.004f, NAME.y + 0.008f}, titleFont, NAME_SIZE, 0,
                        engine::TextAlign::Center, _stats.get());
    shadow->setFillColor(0, 0, 0);
    label(_hero->name, NAME, titleFont, NAME_SIZE, 0, engine::TextAlign::Center, _stats.get());
    if (auto line = d::newImageRect(_stats.get(), "UI/Underline.png", 190, 12))
        line->x = NAME.px(), line->y = (NAME.y + 0.05f) * H_;
    rowText(_stats.get(), classLine(*_hero), STATS_LEFT * W_, CLASS_Y * H_, engine::TextAlign::Left);
    rowText(_stats.get(), "lv " + std::to_string(_hero->level), STATS_RIGHT * W_, CLASS_Y * H_,
            engine::TextAlign::Right);
    for (std::size_t i = 0; i < STAT_ROWS.size(); ++i) {
        const auto& row = STAT_ROWS[i];
        // Defense has index 6 and block 2, so it stands 8 steps down, at 0.38 + 8 x 0.042 = 0.716
        // of the height.
        const float y = (FIRST_ROW_Y + ROW_STEP * float(i + row.block)) * H_;
        rowText(_stats.get(), row.label, STATS_LEFT * W_, y, engine::TextAlign::Left);
        rowText(_stats.get(), statText(row.value(*_hero)), STATS_RIGHT * W_, y, engine::TextAlign::Right);
    }
}

void HeroStatsMenu::drawInventory() {
    namespace d = engine::display;
    _slots->removeAll();
    if (!_hero) return;
    for (int slot = 1; slot <= Hero::SLOT_COUNT; ++slot) {
        // Slots 1 to 3 fill the left column from the top and 4 to 6 the right one. Slot 5 gives 4
        // / 3 = 1 and 4 % 3 = 1: the right column, middle row.
        const float x = SLOT_X[(slot - 1) / 3] * W_, y = SLOT_Y[(slot - 1) % 3] * H_;
        const EquipmentPtr& item = _hero->equipment[std::size_t(slot - 1)];
        // An empty slot gets two frames, one over the other, and no listener, so only a filled
        // slot opens the equipment overlay.
        if (!item) {
            for (const char* frame : {"UI/Black_Frame.png", "UI/Empty Frame.png"})
                if (auto f = d::newImageRect(_slots.get(), frame, 80, 80)) f->x = x, f->y = y;
            continue;
        }
        newIcon(
            item, x, y, _slots.get(),
            [this, slot](engine::TouchEvent& ev) {
                if (ev.phase != "ended") return true;
                hideButtons();
                openScreen("HeroEquipOverlay",
                           {.kind = ScreenKind::Overlay, .sound = SceneSound::DefaultClick},
                           HeroEquipOverlayArgs{_hero, slot, SLOT_NAMES[std::size_t(slot - 1)]});
                return true;
            },
            slot);
    }
}

void HeroStatsMenu::drawPicture() {
    namespace d = engine::display;
    _picture->removeAll();
    if (!_hero) return;
    // The file is chosen by class name; when there is no such picture the layer simply stays
    // empty.
    if (auto pic = d::newImageRect(_picture.get(), "Heroes/" + _hero->className + "_512.png", PICTURE_SIZE,
                                   PICTURE_SIZE)) {
        pic->x = PICTURE.px(), pic->y = PICTURE.py();
        pic->effect = engine::FillEffect::Posterize;
        pic->effectParam = POSTERIZE_LEVELS;
    }
}

// Leaves the picture alone, since that depends only on the hero's class.
void HeroStatsMenu::redrawStats() {
    drawInventory();
    drawStats();
}

void HeroStatsMenu::showButtons() {
    if (!_skills) return;
    _skills->isVisible = true;
    _subclass->isVisible = SUBCLASS_RESET && _hero && _hero->level >= SUBCLASS_LEVEL;
    // Only ever turns the mark on; hideButtons is what turned it off.
    if (exclaimDue()) _exclaim->isVisible = true;
}

void HeroStatsMenu::hideButtons() {
    if (!_skills) return;
    _skills->isVisible = false;
    _subclass->isVisible = false;
    _exclaim->isVisible = false;
}

void HeroStatsMenu::redraw() {
    drawPicture();
    redrawStats();
    // The drawing above works without the buttons, but the lines below need them, and hide has
    // dropped them.
    if (!_subclass) return;
    _subclass->isVisible = SUBCLASS_RESET && _hero && _hero->level >= SUBCLASS_LEVEL;
    _exclaim->isVisible = exclaimDue();
}

void HeroStatsMenu::switchHero(int newID) {
    Hero* next = world().hero(newID);
    // An id that finds no hero changes nothing, so a step past either end of the roster leaves the
    // current sheet standing.
    if (!next) return;
    _heroID = newID;
    _hero = world().heroList[std::size_t(newID - 1)];
    redraw();
}

// The panel's callback puts a second "Skills" button at the place of the ordinary one, with a hand
// pointing at it. Pressing that button marks the row as viewed, sets the follow-up trigger and
// opens the skills overlay.
void HeroStatsMenu::startTutorial(int row) {
    _panel = TutorialPanel::openRow(*_tutorial, row, [this, row](int) {
        auto guided = button(
            SKILLS, "Skills",
            [this, row] {
                Game().tutorialViewed[row] = 1;
                engine::Core::get().transitions().cancelAll();
                if (_hand) _hand->stop();
                hideButtons();
                Game().addTutorialTrigger("Stats Finished");
                // Set before the overlay opens, so the hero handed over already carries it.
                if (_hero) _hero->newSkill = true;
                openScreen("HeroSkillsOverlay",
                           {.kind = ScreenKind::Overlay, .sound = SceneSound::DefaultClick},
                           HeroOverlayArgs{_hero});
                auto layer = _tutorial;
                // The pressed button lives in this layer, so the layer is emptied only after its
                // own action has finished. The copied pointer keeps the group alive until the
                // timer fires.
                engine::Core::get().timers().performWithDelay(0, [layer] { layer->removeAll(); });
                _panel.reset();
            },
            "", 40, _tutorial.get());
        _hand = std::make_unique<TutorialHand>(HAND.px(), HAND.py(), *_tutorial);
        _hand->tapHint();
    });
}

} // namespace game

namespace game {

// Defined here and not in the header, where RectButton is only a declared name and its members
// cannot be used.
bool HeroStatsMenu::subclassShown() const {
    return _subclass && _subclass->isVisible;
}
bool HeroStatsMenu::skillsShown() const {
    return _skills && _skills->isVisible;
}

} // namespace game
