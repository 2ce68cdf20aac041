/*
 * Presents a finished item, animates the experience it brings and lets the player equip, collect
 * or sell it. show() works out the gain from the crafter's present state and stores it in a
 * result, two bar states and a hand-over function. The bars run from those stored numbers, while
 * the crafter receives the experience when the hand-over runs. Selling and collecting run it at
 * once; equipping passes it to the next menu. Delayed animation steps check a shared flag that
 * hide() clears.
 */
#include "game/screens/crafting/CraftFinishOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CraftPanels.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/ui/CrafterStatus.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExpBar.h"
#include "game/ui/Motion.h"
#include "game/ui/RectButton.h"
#include "game/ui/Toast.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr Spot PANEL{0.5f, 0.47f};
constexpr float PANEL_W = 667, PANEL_H = 206;
constexpr Spot CAPTION{0.5f, 0.1f};
constexpr Spot NAME{0.74f, 0.26f};
constexpr Spot CARD{0.29f, 0.47f};
constexpr float BAR_X = 0.74f;
constexpr float SKILL_Y = 0.44f, SPEC_Y = 0.64f; // the bars; labels 0.07 above
constexpr Spot EQUIP{0.22f, 0.86f};
constexpr Spot COLLECT{0.5f, 0.86f};
constexpr Spot SELL{0.78f, 0.86f};
constexpr float FLASH_END = 0.27f; // of the width, from the bar's left end

engine::Transitions& tweens() {
    return engine::Core::get().transitions();
}
engine::Timers& timers() {
    return engine::Core::get().timers();
}
void toast(const std::string& text) {
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->showMessage(text);
}
void topLayerToFront() {
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

// The level is the table index itself. A level outside the table gives 0, which the bar code
// treats as nothing left to gain and shows as a full bar.
double requirement(const auto& table, int level) {
    return level >= 0 && size_t(level) < table.size() ? double(table[size_t(level)]) : 0;
}

} // namespace

// What one bar needs for its run: level and experience before and after, and three fill fractions.
// With 80 of 100 held and 40 gained, start is 0.8 and target is capped at 1; leftover is the fill
// in the new level, so 20 of 200 there gives 0.1. The bar pointer does not own: _skillBar and
// _specBar do.
struct CraftFinishOverlay::BarState {
    std::string name; // the family or the specialty
    int level = 1, newLevel = 1;
    int64_t exp = 0, newExp = 0;
    bool skill = false;
    bool atCap = false;
    double start = 0, target = 0, leftover = 0;
    ExpBar* bar = nullptr;
    engine::TextPtr label, levelUp;
};

// Builds the function that closes the craft and credits the crafter. It captures the result by
// value and no overlay pointer, so it can run after this screen is gone.
std::function<void()> CraftFinishOverlay::handOver(const Result& result,
                                                   std::weak_ptr<CrafterStatus> status) {
    // Shared by all copies of the returned function. The overlay and the equip menu each hold one,
    // and whichever runs first turns the others into no-ops, so experience is not credited twice.
    auto done = std::make_shared<bool>(false);
    return [result, status = std::move(status), done] {
        if (*done) return;
        *done = true;
        // The status view may have been destroyed or taken off the display in the meantime; the
        // rest of the hand-over goes on without it.
        if (auto s = status.lock(); s && engine::isDisplayObject(s)) s->removeExclaim();
        // Recorded before the crafter is looked up, so the recipe counts as discovered even if
        // that lookup fails.
        if (!result.recipeName.empty()) Game().foundRecipes.insert(result.recipeName);
        auto& list = world().crafterList;
        if (result.crafterID < 1 || size_t(result.crafterID) > list.size()) return;
        const auto& crafter = list[size_t(result.crafterID - 1)];
        if (!crafter) return;
        crafter->craftComplete();
        crafter->addExperience(result.skill, result.spec);
    };
}

void CraftFinishOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    const auto args = screenArgs<CraftFinishOverlayArgs>(e);
    auto& list = world().crafterList;
    _crafter = args.id >= 1 && size_t(args.id) <= list.size() ? list[size_t(args.id - 1)] : nullptr;
    _item = args.item;
    _status = args.statusGroup;
    shade(0.75f);
    // With no crafter or no item, the shade is all that appears, and _group stays null.
    if (!_crafter || !_item) return;

    // The experience rule, from the crafter as it is now.
    const EquipmentRow* row = findEquipment(_item->subType);
    // The row's subType names the skill family. Without a row, the item's own subType stands in.
    const std::string family = row ? row->subType : _item->subType;
    const CraftExperience gain = _crafter->getCraftExperience(double(_item->cost), _item->subType);
    // Computed here but not applied: the crafter still has its old level and experience, which the
    // bar states below read as their starting point.
    _result = {args.id, gain.skillData, gain.specData, _item->validRecipe ? _item->validRecipe->name : ""};
    if (_result.skill.type.empty()) _result.skill.type = family;
    _handOver = handOver(_result, _status);

    const int cap = Game().levelCap;
    const int64_t itemExp = int64_t(mathRound(double(_item->cost)));
    _specState = std::make_shared<BarState>();
    _skillState = std::make_shared<BarState>();
    auto& spec = *_specState;
    spec.name = _crafter->className;
    spec.level = _crafter->level, spec.exp = _crafter->exp;
    spec.newLevel = gain.specData.level, spec.newExp = gain.specData.exp;
    spec.atCap = spec.level >= cap;
    const double specNeed = requirement(crafterSpecLevelReq, spec.level);
    spec.start = specNeed > 0 ? double(spec.exp) / specNeed : 1;
    // The gain is capped at a full bar: 90 of 100 plus 30 gives 1, and levelUp() later shows the
    // rest from leftover.
    spec.target = spec.atCap ? 1 : std::min(1.0, double(spec.exp + itemExp) / specNeed);
    const double specNext = requirement(crafterSpecLevelReq, spec.newLevel);
    // A new level at the cap, or one with no requirement, has nothing to count toward, so the bar
    // ends full.
    spec.leftover = spec.newLevel >= cap || specNext <= 0 ? 1 : double(spec.newExp) / specNext;

    auto& skill = *_skillState;
    skill.skill = true;
    skill.name = family;
    auto it = _crafter->skills.find(family);
    // A crafter with no entry for this family starts at level 1 with no experience.
    skill.level = it != _crafter->skills.end() ? it->second.level : 1;
    skill.exp = it != _crafter->skills.end() ? it->second.exp : 0;
    skill.newLevel = gain.skillData.level, skill.newExp = gain.skillData.exp;
    skill.atCap = skill.level >= cap;
    const double skillNeed = requirement(crafterSkillLevelReq, skill.level);
    skill.start = skillNeed > 0 ? std::min(1.0, double(skill.exp) / skillNeed) : 1;
    skill.target = skill.atCap ? 1 : std::min(1.0, double(skill.exp + itemExp) / skillNeed);
    const double skillNext = requirement(crafterSkillLevelReq, skill.newLevel);
    skill.leftover =
        skill.newLevel >= cap || skillNext <= 0 ? 1 : std::min(1.0, double(skill.newExp) / skillNext);

    _group = d::newGroup(view().get());
    auto* g = _group.get();
    craftpanels::overlayPanel(g, PANEL_IMAGE, PANEL.px(), PANEL.py(), PANEL_W, PANEL_H);
    // A black copy two units right and down, drawn first, serves as the caption's shadow. Spots
    // are fractions of the screen, hence the division by W_ and H_.
    label("Complete!", {CAPTION.x + 2 / W_, CAPTION.y + 2 / H_}, titleFont, largeFontSize * 0.7f, 0,
          engine::TextAlign::Center, g)
        ->setFillColor(0, 0, 0);
    label("Complete!", CAPTION, titleFont, largeFontSize * 0.7f, 0, engine::TextAlign::Center, g);
    panel(NAME, {0.3f, 0.08f}, {0, 0, 0, 0.6f}, 6, g);
    label(_crafter->name, NAME, textFont, 22, 0, engine::TextAlign::Center, g);
    auto card = EquipmentCard::newGraphic(*_item, CARD.px(), CARD.py(), g, nullptr, 0, true);

    // Needs the state's level, start and atCap, so it runs after both states are filled. It also
    // stores the bar pointer and label that startBars() and levelUp() use.
    auto makeBar = [&](BarState& state, float y, std::unique_ptr<ExpBar>& out) {
        state.label = label(state.name + " Lv " + std::to_string(state.level), {BAR_X, y - 0.075f}, textFont,
                            20, 0, engine::TextAlign::Center, g);
        out = std::make_unique<ExpBar>(g, BAR_X * W_, y * H_, state.start, state.atCap);
        state.bar = out.get();
    };
    makeBar(skill, SKILL_Y, _skillBar);
    makeBar(spec, SPEC_Y, _specBar);

    // A disabled button below the panel is no tap on the backdrop.
    auto buttonRow = d::newRect(g, W_ / 2, EQUIP.py(), W_, RectButton::HEIGHT + 10);
    buttonRow->setFillColor(0, 0, 0, 0.01f);
    buttonRow->addTouchListener(blockTouch);
    auto equipButton = button(
        EQUIP, "Equip", [this] { equip(); }, "Green", 40, g);
    button(
        COLLECT, "Collect", [this] { collect(); }, "", 40, g);
    auto sellButton = button(
        SELL, "Sell", [this] { sell(); }, "Cancel", 40, g);
    if (auto coin = d::newImageRect(g, "UI/Coin.png", 22, 22)) coin->x = SELL.px() + 78, coin->y = SELL.py();
    label(std::to_string(_item->sellValue), {SELL.x + 0.155f, SELL.y}, numberFont, 22, 0,
          engine::TextAlign::Left, g);
    // Both buttons reflect the state on opening; the handlers check again, since a slot or space
    // may be gone by the time of the tap.
    if (!player().canAnyoneEquip(*_item)) equipButton->disable();
    if (!player().canSellItem()) sellButton->disable();

    if (!args.noAnimation) {
        // The card flashes white and a white frame grows away from it.
        auto flash = d::newRect(g, CARD.px(), CARD.py(), EquipmentCard::WIDTH, EquipmentCard::HEIGHT);
        flash->setFillColor(1, 1, 1);
        tweens().to(flash, Tween(400, 100).alpha(0));
        auto frame = d::newRect(g, CARD.px(), CARD.py(), EquipmentCard::WIDTH, EquipmentCard::HEIGHT);
        // The fill is fully transparent, so just the stroke shows as it grows to 1.25 and fades.
        frame->setFillColor(1, 1, 1, 0);
        frame->strokeWidth = 15;
        frame->setStrokeColor(1, 1, 1);
        tweens().to(frame, Tween(400, 100).alpha(0).scale(1.25f));
    }
    (void)card;
    // Comes last, because it uses the bars made above and may go straight on to the level-up
    // effects.
    startBars(!args.noAnimation);
}

void CraftFinishOverlay::startBars(bool animate) {
    for (auto* state : {_specState.get(), _skillState.get()}) {
        ExpBar& bar = *state->bar;
        // Held means a skill whose experience already equals its level's requirement exactly. At
        // 100 of 100 its start is 1, so the bar stays full and does not run.
        const bool held = state->skill &&
                          state->exp == int64_t(requirement(crafterSkillLevelReq, state->level)) &&
                          state->exp > 0;
        if (!animate || held || state->atCap) {
            // Without a run the bar jumps to its end: full at the cap, its start when held,
            // otherwise the target.
            bar.setFraction(state->atCap ? 1 : (held ? state->start : state->target));
            continue;
        }
        bar.setFraction(state->start);
        if (const auto& fill = bar.fill()) {
            fill->isVisible = true;
            fill->width = std::max(0.01f, bar.widthFor(state->start));
            // Both fills can run side by side, and each calls levelUpStep when it ends.
            tweens().to(
                fill,
                Tween(BAR_TIME, BAR_DELAY).width(std::max(0.01f, bar.widthFor(state->target))).then([this] {
                    levelUpStep();
                }));
        }
    }
    // Without animation, or with both bars at the cap, no fill tween exists to call levelUpStep,
    // so it is called directly.
    const bool anyTween = animate && ((!_specState->atCap) || (!_skillState->atCap));
    if (!anyTween) levelUpStep();
}

void CraftFinishOverlay::levelUpStep() {
    // Two fills may both report their end. The first call handles both bars, and the flag stops
    // the second from repeating the effects.
    if (!_firstPass) return;
    _firstPass = false;
    if (_specState->newLevel > _specState->level) levelUp(*_specState);
    if (_skillState->newLevel > _skillState->level) levelUp(*_skillState);
}

// Plays the effects of one gained level: the label changes, "Level Up" appears, two flashes cross
// the bar, then the fill restarts from zero.
void CraftFinishOverlay::levelUp(BarState& state) {
    namespace d = engine::display;
    auto* g = _group.get();
    auto text = state.label;
    const std::string newText = state.name + " Lv " + std::to_string(state.newLevel);
    // Waits 100 ms, grows the text to 1.1 in 100 ms, runs atTop at the peak and shrinks it back.
    // The label's text changes at that peak, where the swap is least abrupt.
    auto pulse = [](const engine::TextPtr& t, std::function<void()> atTop) {
        tweens().to(t, Tween(100, 100).scale(1.1f).then([t, atTop] {
            if (atTop) atTop();
            tweens().to(t, Tween(100).scale(1));
        }));
    };
    pulse(text, [text, newText] { text->setText(newText); });
    // Over the bar, where "Max Level" stands at the cap.
    state.levelUp =
        d::newBitmapText(g, "Level Up", BITMAP_FONT_WORDS, 30, state.bar->group()->x, state.bar->group()->y);
    state.levelUp->setFillColor(fontColor);
    pulse(state.levelUp, {});

    ExpBar* bar = state.bar;
    const float left = bar->group()->x - ExpBar::WIDTH / 2;
    const float y = bar->group()->y;
    auto runFlash = [g, left, y](double ms, std::function<void()> after) {
        auto flash = d::newImageRect(g, FLASH_IMAGE, 43, 30);
        // If the image cannot be loaded, the next step still runs, so the bar is refilled even
        // without a flash.
        if (!flash) {
            if (after) after();
            return;
        }
        flash->x = left, flash->y = y;
        tweens().to(flash,
                    Tween(ms).x(left + FLASH_END * W_).ease(engine::easing::inQuart).then([flash, after] {
                        flash->removeSelf();
                        if (after) after();
                    }));
    };
    const double leftover = state.leftover;
    // The callbacks below hold a raw bar pointer and may fire after hiding. Their own copy of the
    // flag lets them test this without touching the overlay.
    auto alive = _alive;
    runFlash(400, {});
    // The second flash starts at 300 ms, before the first ends at 400, and takes 200 ms. After 100
    // ms more, at about 600, the bar drops to zero and fills up to leftover.
    timers().performWithDelay(300, [runFlash, bar, leftover, alive] {
        if (!*alive) return;
        runFlash(200, [bar, leftover, alive] {
            if (!*alive) return;
            timers().performWithDelay(100, [bar, leftover, alive] {
                if (!*alive) return;
                bar->setFraction(0);
                if (const auto& fill = bar->fill()) {
                    fill->isVisible = true;
                    fill->width = 0.01f;
                    tweens().to(fill,
                                Tween(BAR_TIME, BAR_DELAY).width(std::max(0.01f, bar->widthFor(leftover))));
                }
            });
        });
    });
}

void CraftFinishOverlay::done() {
    topLayerToFront();
    closeOverlay();
}

void CraftFinishOverlay::sell() {
    // canSell gives an early refusal; startSale can still refuse afterwards, and both cases leave
    // the item and the crafter as they were.
    if (!player().canSell()) {
        toast("No Sell Slots");
        return;
    }
    // A sale the shop refuses keeps the craft with its crafter: nothing is handed over.
    if (!player().startSale(_item, 1, true)) {
        toast("No Sell Slots");
        return;
    }
    playSound(&Sounds::goldSound);
    _handOver();
    done();
}

void CraftFinishOverlay::collect() {
    // A full inventory ends this before anything moves, so the item stays with the crafter and can
    // be collected later.
    if (player().getInventoryTotal() >= player().inventorySize) {
        toast("Inventory Full");
        return;
    }
    playSound(&Sounds::pickupSound);
    // Stores the item while the craft is still open; the hand-over after it calls craftComplete.
    _crafter->storeItem();
    _handOver();
    done();
}

void CraftFinishOverlay::equip() {
    if (player().getInventoryTotal() >= player().inventorySize) {
        toast("Inventory Full");
        return;
    }
    playClick();
    // No hand-over happens here: the menu receives it as onEquip, so opening the menu does not yet
    // close the craft or credit the experience.
    openScreen("HeroEasyEquipMenu",
               {.effect = SceneEffect::SlideLeft, .time = std::chrono::milliseconds(200)},
               HeroEasyEquipMenu::Args{.item = _item,
                                       .cameFrom = HeroEasyEquipMenu::FROM_CRAFT,
                                       .crafterID = _result.crafterID,
                                       .onEquip = _handOver});
}

void CraftFinishOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    *_alive = false;
    topLayerToFront();
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->hideMessage();
    // Null when show() stopped at the shade. The loop reaches direct children of the group, so the
    // bars' fills are cancelled separately.
    if (_group) {
        tweens().cancel(_group.get());
        for (size_t i = 0; i < _group->numChildren(); ++i)
            tweens().cancel(_group->child(i).get());
        if (_skillBar && _skillBar->fill()) tweens().cancel(_skillBar->fill().get());
        if (_specBar && _specBar->fill()) tweens().cancel(_specBar->fill().get());
    }
}

CraftFinishOverlay::CraftFinishOverlay() = default;
// Defined where ExpBar is a complete type, which destroying the bars' unique_ptrs needs.
CraftFinishOverlay::~CraftFinishOverlay() = default;

} // namespace game
