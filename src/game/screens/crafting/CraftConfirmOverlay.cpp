/*
 * Runs the screen on which materials move between a scrolling strip and the slots of a recipe.
 * Showing it builds the recipe, the panels and the strip; addToCraft and takeFromSlot then keep
 * each stack's tempAmnt in step with the recipe's material list, redraw the slots and call update.
 * That refreshes the value bar, the prices, the recipe match and the preview card. craft() checks
 * the price, pays and hands a CraftSpec to the crafter. The stacks are shared with the player's
 * inventory, so the temporary amounts are reset on the way in and on the way out.
 */
#include "game/screens/crafting/CraftConfirmOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CraftPanels.h"
#include "game/screens/crafting/CraftPayment.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ExpBar.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/Motion.h"
#include "game/ui/PictureButton.h"
#include "game/ui/RowTap.h"
#include "game/ui/SortChip.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float BACKDROP_ALPHA = 0.75f;
constexpr Spot PANEL{0.5f, 0.4f};
constexpr float PANEL_W = 667, PANEL_H = 206;
constexpr float TOP_Y = 0.175f;
constexpr Spot COIN{0.06f, TOP_Y};
constexpr Spot RESOURCE{0.22f, TOP_Y};
constexpr Spot VALUE_BAR{0.5f, TOP_Y};
constexpr Spot SORT{0.84f, TOP_Y};
constexpr Spot EXIT{0.955f, 0.12f};
constexpr Spot CRAFT{0.9f, 0.56f};
constexpr Spot LEVEL_PANEL{0.78f, TOP_Y};
constexpr float SLOT_SIZE = 76;
constexpr float NUMBER_SIZE = 30;
constexpr engine::Color STRIP_COLOR{0, 0, 0, 0.9f};
constexpr float STRIP_PAD = 33;
constexpr double IN_MS = 200, SLIDE_MS = 300;

// One shared stat is enough: a material with atk passes a filter of atk and hp. An empty filter
// matches nothing.
bool hasAnyStat(const Material& m, const std::set<std::string>& stats) {
    for (const auto& s : stats)
        if (m.bonusStats.count(s)) return true;
    return false;
}

// Highest rarity first; equal rarities keep the inventory's order.
void sortByRarity(std::vector<MaterialPtr>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->rarity > b->rarity; });
}

// Replaces whatever easing the caller set with the modal one, so all entry tweens here move alike.
// A null object is skipped.
void tweenIn(const engine::DisplayObjectPtr& obj, engine::TweenParams p) {
    if (!obj) return;
    p.easing = modalTransition;
    engine::Core::get().transitions().to(obj, std::move(p));
}

} // namespace

// Slots count from 1 and form two columns: odd ones left, even ones right, with 1 and 2 in the
// upper row. Slot 3 gives x 0.64 and y 0.57, the lower left place.
Spot CraftConfirmOverlay::slotSpot(int slot) {
    const float x = slot % 2 == 1 ? 0.64f : 0.76f;
    const float y = slot <= 2 ? 0.35f : 0.57f;
    return {x, y};
}

void CraftConfirmOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    const Args args = screenArgs<Args>(e);
    auto& list = world().crafterList;
    _crafterID = args.crafterID;
    // Crafter IDs count from 1, so ID 1 is list entry 0. The default 0, or an ID past the end,
    // gives no crafter.
    _crafter = args.crafterID >= 1 && size_t(args.crafterID) <= list.size() ? list[size_t(args.crafterID - 1)]
                                                                            : nullptr;
    _template = args.recipe;
    _row = findEquipment(_template);
    // Without a crafter or an equipment row there is no recipe to build, so the screen stops at
    // the shade and the layers stay null.
    if (!_crafter || !_row) {
        shade(BACKDROP_ALPHA);
        return;
    }
    _tutorialID = Game().getTutorialID(LABEL);

    // The crafter's skill level is also the upper limit for stepLevel; the floor of 1 keeps that
    // clamp's range valid.
    _skillLevel = std::max(1, _crafter->getSkillLevel(_row->subType));
    _recipe = std::make_shared<Recipe>(_template, _skillLevel);
    _slots = equipmentSlots(*_row);
    _adjustedLv.reset();
    _adjustActive = false;
    _genericPrefix = _recipe->getGenericPrefix().value_or("");
    _genericRecipe =
        GenericRecipeRecord{_genericPrefix.empty() ? _template : _genericPrefix + " " + _template};
    _resource = Crafter::getResourceType(_row->crafter);

    // Puts the app's global group behind this overlay; hide() brings it to the front again.
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    shade(BACKDROP_ALPHA);
    drawPanel();

    // Must come before drawStrip, which reads tempAmnt to decide which icons start disabled.
    craftpay::resetTempAmounts();
    // The copied list holds pointers to the same stacks as the inventory. Sorting it leaves the
    // inventory's order alone, while a change of tempAmnt shows in both.
    _stripList = player().materialList;
    sortByRarity(_stripList);
    drawStrip();

    _tutorialLayer = d::newGroup(view().get());
    _popupLayer = d::newGroup(view().get());
    disableBackBtn = _tutorialID.has_value();
    if (_tutorialID)
        _panel = TutorialPanel::openRow(*_tutorialLayer, *_tutorialID, [this](int) { tutorialSequence(); });
}

void CraftConfirmOverlay::drawPanel() {
    namespace d = engine::display;
    _panelGroup = d::newGroup(view().get());
    auto* g = _panelGroup.get();
    craftpanels::overlayPanel(g, PANEL_IMAGE, PANEL.px(), PANEL.py(), PANEL_W, PANEL_H);
    // The panel grows from its middle.
    _panelGroup->x = W_ / 2, _panelGroup->y = 0;
    // Scaling works around the group's origin, now at mid-screen. Moving each child left by the
    // same W_ / 2 leaves it where it was: one at W_ / 2 gets x 0 and still appears in the middle.
    for (size_t i = 0; i < g->numChildren(); ++i)
        g->child(i)->x -= W_ / 2;
    _panelGroup->xScale = 0.01f;
    tweenIn(_panelGroup, Tween(IN_MS).xScale(1));

    // Prices and the value bar slide down from above.
    _topGroup = d::newGroup(view().get());
    auto* top = _topGroup.get();
    _prices = craftpanels::priceRow(top, _resource, COIN.px(), RESOURCE.px(), COIN.py());
    _valueBar = std::make_unique<ExpBar>(top, VALUE_BAR.px(), VALUE_BAR.py(), 0, false);
    _valueText = d::newBitmapText(top, "", BITMAP_FONT_NUMBERS, NUMBER_SIZE, VALUE_BAR.px(), VALUE_BAR.py());
    _valueText->setText("0/" + std::to_string(_recipe->value));
    auto sort = PictureButton::create(SORT.px(), SORT.py(), top, "UI/Crafting_Sort_Button.png",
                                      "UI/Crafting_Sort_Button_Over.png", 48, 48,
                                      onRelease([this] { openSortPanel(); }));
    _sortButton = sort;
    _topGroup->y = -H_ / 2;
    tweenIn(_topGroup, Tween(SLIDE_MS).y(0));
    writePrices();

    // The slots and the preview fade in.
    _slotGroup = d::newGroup(view().get());
    // Every slot gets a frame, and those above the template's slot count a lock as well. With
    // _slots at 2, slots 3 and up are locked.
    for (int slot = 1; slot <= Recipe::MAX_MATERIALS; ++slot) {
        const Spot at = slotSpot(slot);
        if (auto frame = d::newImageRect(_slotGroup.get(), "UI/Item Border Thick.png", SLOT_SIZE, SLOT_SIZE))
            frame->x = at.px(), frame->y = at.py();
        if (slot > _slots)
            if (auto lock = d::newImageRect(_slotGroup.get(), "UI/Locked Icon.png", 40, 40))
                lock->x = at.px(), lock->y = at.py();
    }
    EquipmentParams p;
    p.name = _template;
    p.level = _skillLevel;
    p.rarity = _row->rarity;
    _item = std::make_shared<Equipment>(p);
    _card = EquipmentCard::newGraphic(
        *_item, CARD.px(), CARD.py(), _slotGroup.get(),
        [this](engine::TouchEvent& ev) {
            if (ev.phase == "ended") toggleLevelPanel();
            return true;
        },
        0, false);
    _card->updateName("??? " + _template);
    // The key joins image and rarity, since a change of either needs a redraw. It must be set
    // before update(), which compares against it; the card already shows this picture.
    _shownImage = _item->image + "#" + std::to_string(_row->rarity);
    // False, because the bar and its text were just created at zero; the price, match and card
    // still need their first pass.
    update(false);
    _slotGroup->alpha = 0;
    // The second argument is the delay: the fade starts at 200 ms, when the panel has finished
    // growing, and ends at 400 ms.
    tweenIn(_slotGroup, Tween(IN_MS, IN_MS).alpha(1));

    // The buttons slide in from the right.
    _buttonGroup = d::newGroup(view().get());
    ExitButton::create(EXIT.px(), EXIT.py(), _buttonGroup.get(), onRelease([] {
                           playSound(&Sounds::backClickSound);
                           closeOverlay();
                       }));
    ConfirmButton::create(CRAFT.px(), CRAFT.py(), _buttonGroup.get(), onRelease([this] { craft(); }),
                          "Craft");
    _buttonGroup->x = W_ / 2;
    tweenIn(_buttonGroup, Tween(SLIDE_MS).x(0));
}

// Serves both the first drawing and each redraw after a sort. The scroll view is made once and
// later only its content is replaced.
void CraftConfirmOverlay::drawStrip() {
    namespace d = engine::display;
    if (!_strip) {
        engine::ScrollView::Options o;
        o.width = W_, o.height = STRIP_HEIGHT, o.backgroundColor = STRIP_COLOR;
        _strip = d::newScrollView(view().get(), o);
        _strip->y = H_ - STRIP_HEIGHT;
    }
    auto content = _strip->content();
    // Removing a child shifts the others down, so taking index 0 until none is left reaches them
    // all.
    while (content->numChildren() > 0)
        content->child(0)->removeSelf();
    _stripIcons.clear();
    std::weak_ptr<engine::ScrollView> row = _strip;
    for (size_t i = 0; i < _stripList.size(); ++i) {
        const MaterialPtr& m = _stripList[i];
        // The icon's centre: half a step in plus a margin of 8, so the first lies at 48 and the
        // second at 128.
        const float x = STRIP_STEP * (float(i) + 0.5f) + 8;
        // A hold that outlives the overlay (closed under the finger) shows nothing.
        auto alive = _alive;
        // The tap captures the strip index, not the material. That holds as long as any change of
        // _stripList is followed by drawStrip, as in closeSortPanel.
        auto onTouch = RowTap::make(
            row, [this, i] { addToCraft(i); },
            [this, m, alive](const engine::TouchEvent& ev) {
                if (*alive) showMaterialCard(m, ev.y);
            });
        auto icon = newIcon(m, x, STRIP_HEIGHT / 2, content.get(), onTouch, int(i) + 1, STRIP_ICON_SCALE,
                            false, true);
        if (icon && m->tempAmnt <= 0) icon->disable();
        // Pushed even when null, so that _stripIcons and _stripList keep matching indexes; users
        // of an icon test it first.
        _stripIcons.push_back(icon);
    }
    // Ten materials give 80 * 10 + 33 = 833 units of scroll width.
    _strip->setScrollWidth(STRIP_STEP * float(_stripList.size()) + STRIP_PAD);
    // The icons rise from below.
    content->y = STRIP_HEIGHT;
    tweenIn(content, Tween(SLIDE_MS).y(0));
}

// Rebuilds all slot icons, because each listener carries a slot number taken from the entry's
// position in the material list, and a removal can change those positions.
void CraftConfirmOverlay::drawSlots() {
    for (auto& icon : _slotIcons)
        if (icon) icon->removeSelf();
    _slotIcons.clear();
    for (size_t i = 0; i < _recipe->materialList.size(); ++i) {
        const MaterialPtr entry = _recipe->materialList[i];
        const int slot = int(i) + 1;
        const Spot at = slotSpot(slot);
        auto alive = _alive;
        auto onTouch = RowTap::make(
            {}, [this, slot] { takeFromSlot(slot); },
            [this, entry, alive](const engine::TouchEvent& ev) {
                if (*alive) showMaterialCard(entry, ev.y);
            });
        _slotIcons.push_back(newIcon(entry, at.px(), at.py(), _slotGroup.get(), onTouch, slot,
                                     SLOT_SIZE / ItemIconGroup::SIZE));
    }
}

// Returns -1 for a material the sort filter has left out of the strip, which takeFromSlot handles
// through the inventory.
int CraftConfirmOverlay::stripIndexOf(const std::string& name) const {
    for (size_t i = 0; i < _stripList.size(); ++i)
        if (_stripList[i]->name == name) return int(i);
    return -1;
}

// Moves one unit from a strip stack into the recipe. Nothing changes when the stack has no units
// left, the value or slot check refuses the material, or addMaterial fails.
void CraftConfirmOverlay::addToCraft(size_t i) {
    if (i >= _stripList.size()) return;
    const MaterialPtr& m = _stripList[i];
    if (m->tempAmnt <= 0 || !_recipe->checkValue(*m) || !_recipe->slotCheck(*m)) return;
    if (!_recipe->addMaterial(m->name)) return;
    // The count drops only after addMaterial has succeeded; taken earlier, a refusal would lose a
    // unit from the strip.
    --m->tempAmnt;
    if (auto& icon = _stripIcons[i]) {
        updateAmountText(*icon, *m, -1);
        if (m->tempAmnt <= 0) icon->disable();
    }
    drawSlots();
    update(true);
    playClick();
    if (_tutorialID == 13) endTutorialStep();
}

// The reverse of addToCraft: returns one unit of the slot's material to its stack and removes it
// from the recipe. stepLevel also calls it to shed surplus value.
void CraftConfirmOverlay::takeFromSlot(int slot) {
    if (slot < 1 || size_t(slot) > _recipe->materialList.size()) return;
    // A copy, not a reference, because removeMaterial below may drop the entry that owns the name.
    const std::string name = _recipe->materialList[size_t(slot - 1)]->name;
    if (const int i = stripIndexOf(name); i >= 0) {
        const MaterialPtr& m = _stripList[size_t(i)];
        ++m->tempAmnt;
        if (auto& icon = _stripIcons[size_t(i)]) {
            updateAmountText(*icon, *m, 1);
            // An icon is disabled when its last unit is used; with a unit back it must accept taps
            // again.
            if (icon->isDisabled()) icon->enable();
        }
    } else if (auto id = player().findMaterialID(name)) {
        // Hidden by the sort filter: the unit goes back to its stack all the same.
        ++player().materialList[*id]->tempAmnt;
    }
    _recipe->removeMaterial(slot);
    drawSlots();
    update(true);
    playClick();
}

void CraftConfirmOverlay::writePrices() {
    _prices.write(_recipe->cost, _recipe->resourceReq);
}

// Brings the screen in line with the recipe after any change. materialsChanged says whether the
// value bar must move too; the rest runs each time.
void CraftConfirmOverlay::update(bool materialsChanged) {
    if (materialsChanged) {
        // With a recipe value of 120 and 30 placed, the bar goes to 0.25. A value of zero gives an
        // empty bar instead of a division by zero.
        const double f = _recipe->value > 0 ? double(_recipe->currValue) / _recipe->value : 0;
        if (const auto& fill = _valueBar->fill()) {
            fill->isVisible = true;
            // Quick taps can arrive within the 200 ms of the last tween, so that one is cancelled
            // before a new one takes the same fill.
            engine::Core::get().transitions().cancel(fill.get());
            engine::Core::get().transitions().to(fill,
                                                 Tween(200).width(std::max(0.01f, _valueBar->widthFor(f))));
        }
        _valueText->setText(std::to_string(_recipe->currValue) + "/" + std::to_string(_recipe->value));
    }
    writePrices();
    detectRecipe();

    std::string image = _item->image;
    int rarity = _row->rarity;
    // A discovered recipe lends the card its own picture and its rarity, capped at 6. Otherwise
    // the template's picture and rarity stay.
    if (_isRecipeFound) {
        image = "Equipment/" + _row->itemType + "/" + _row->subType + "/" + _validRecipe->name + ".png";
        rarity = std::min(_validRecipe->rarity, 6);
    }
    const std::string shown = image + "#" + std::to_string(rarity);
    if (shown != _shownImage) {
        _card->updateImage(image, rarity);
        _shownImage = shown;
    }
    _card->updateName(_isRecipeFound ? _validRecipe->name : "??? " + _template);

    // A copy, so adding the discovered recipe's bonuses changes the preview and not the recipe.
    // With atk 3 from materials and 2 from the recipe, the card shows 5.
    StatTable stats(_recipe->bonusStats.begin(), _recipe->bonusStats.end());
    std::optional<ItemSkill> skill;
    if (_isRecipeFound) {
        for (const auto& [key, v] : _validRecipe->bonusStats)
            stats[key] += v;
        if (!_validRecipe->skill.name.empty()) skill = _validRecipe->skill;
    } else if (_row->subType == "Buckler" || _row->subType == "Trinket") {
        skill = ItemSkill{Equipment::DEFAULT_SKILL, 1, false};
    }
    _card->updateBonusStats(stats, skill);
    // detectRecipe has just emptied the generic record, so it holds a value only while no recipe
    // matches.
    if (!_validRecipe) _genericRecipe = _recipe->getGenericRecipe();
}

void CraftConfirmOverlay::detectRecipe() {
    _validRecipe = _recipe->findMatchingRecipe();
    _isRecipeFound = _validRecipe && Game().foundRecipes.count(_validRecipe->name) > 0;
    _genericRecipe.reset();
}

// ---- Level panel ----

void CraftConfirmOverlay::toggleLevelPanel() {
    namespace d = engine::display;
    if (_adjustActive) {
        if (_levelPanel) _levelPanel->removeSelf();
        _levelPanel.reset();
        _adjustActive = false;
        if (_sortButton) _sortButton->isVisible = true;
        return;
    }
    _adjustActive = true;
    // The level panel opens at the same height and close to the sort button, so the button gives
    // way until the panel closes.
    if (_sortButton) _sortButton->isVisible = false;
    auto made = craftpanels::levelPanel(view().get(), LEVEL_PANEL.px(), LEVEL_PANEL.py(), _item->level,
                                        [this](int step) { stepLevel(step); });
    _levelPanel = made.group;
    _levelText = made.text;
}

void CraftConfirmOverlay::stepLevel(int step) {
    const int old = _item->level;
    // The level stays between 1 and the crafter's skill level. At skill level 5, a step up from 5
    // yields 5 again, and neither base cost call below runs.
    const int level = std::clamp(old + step, 1, _skillLevel);
    // The value cap must follow the new level before the loop below compares currValue with it.
    _recipe->setValue(level);
    _recipe->level = level;
    if (level > old) _recipe->addRemoveBaseCosts(true);
    if (level < old) _recipe->addRemoveBaseCosts(false);
    // The lower cap pops units of the last filled slot back to the strip.
    while (_recipe->currValue > _recipe->value && !_recipe->materialList.empty())
        takeFromSlot(int(_recipe->materialList.size()));
    update(true);
    EquipmentParams p;
    p.name = _template;
    p.level = level;
    p.rarity = _row->rarity;
    _item->level = level;
    // Recomputes the item's stats for the new level; the card's base stats are refreshed after
    // this, or they would show the old ones.
    _item->getStats(p);
    _card->updateBaseStats(false);
    if (_levelText) _levelText->setText("Lv " + std::to_string(level));
    // From now on craft() uses this level and skips checkLevelUp, even if the player steps back up
    // to the skill level.
    _adjustedLv = level;
}

// ---- Sort panel and material card ----

void CraftConfirmOverlay::openSortPanel() {
    namespace d = engine::display;
    _sortStatConditions.clear();
    auto holder = d::newGroup(_popupLayer.get());
    std::weak_ptr<engine::Group> ref = holder;
    // A tap outside applies the filter through closeSortPanel. The panel blocks touches on itself,
    // so a tap between the chips does not close it.
    ModalBackdrop::create(holder.get(), [this](engine::TouchEvent& ev) {
        if (ev.phase == "ended") closeSortPanel();
        return true;
    });
    panel({0.5f, 0.45f}, {0.7f, 0.5f}, {0.06f, 0.05f, 0.05f, 0.95f}, 12, holder.get())
        ->addTouchListener(blockTouch);
    label("Sort", {0.5f, 0.28f}, titleFont, mediumTextSize, 0, engine::TextAlign::Center, holder.get());
    for (size_t i = 0; i < SORT_STATS.size(); ++i) {
        const std::string stat = SORT_STATS[i];
        // Four chips to a row, at 0.23, 0.41, 0.59 and 0.77 of the width; index 4 starts the
        // second row.
        const float x = (0.23f + 0.18f * float(i % 4)) * W_;
        const float y = (i < 4 ? 0.43f : 0.58f) * H_;
        // The listener needs the chip before create() has returned it, so it gets a holder filled
        // afterwards. The weak pointer keeps the chip from owning itself through its own listener.
        auto chip = std::make_shared<std::weak_ptr<SortChip>>();
        auto made = SortChip::create(x, y, holder.get(), stat, [this, stat, chip](engine::TouchEvent& ev) {
            if (ev.phase != "ended") return true;
            if (auto c = chip->lock()) {
                c->setActive();
                if (c->isActive())
                    _sortStatConditions.insert(stat);
                else
                    _sortStatConditions.erase(stat);
            }
            return true;
        });
        *chip = made;
    }
}

void CraftConfirmOverlay::closeSortPanel() {
    while (_popupLayer->numChildren() > 0)
        _popupLayer->child(0)->removeSelf();
    // With no stat chosen the strip stays as it is.
    if (_sortStatConditions.empty()) return;
    // Filters the whole inventory, not the present strip, so one filter does not narrow the next.
    // Units already placed stay counted, because tempAmnt lives on the shared stacks.
    _stripList.clear();
    for (const auto& m : player().materialList)
        if (m && hasAnyStat(*m, _sortStatConditions)) _stripList.push_back(m);
    sortByRarity(_stripList);
    drawStrip();
}

void CraftConfirmOverlay::showMaterialCard(const MaterialPtr& material, float y) {
    namespace d = engine::display;
    auto holder = d::newGroup(_popupLayer.get());
    std::weak_ptr<engine::Group> ref = holder;
    // The card opens under the holding finger: its release closes nothing, a later tap does.
    auto released = std::make_shared<bool>(false);
    ModalBackdrop::create(holder.get(), [ref, released](engine::TouchEvent& ev) {
        if (ev.phase != "ended") return true;
        if (!*released) {
            *released = true;
            return true;
        }
        if (auto h = ref.lock()) h->removeSelf();
        return true;
    });
    // The card follows the finger's height but is held between a quarter and three quarters of the
    // screen.
    newCard(*material, W_ / 2, std::clamp(y, 0.25f * H_, 0.75f * H_), holder.get());
}

// ---- Craft ----

void CraftConfirmOverlay::craft() {
    playSound(&Sounds::craftSound);
    if (!_recipe) return;
    const bool free = craftpay::craftIsFree();
    if (!free && !craftpay::canAfford(_recipe->cost, _resource, _recipe->resourceReq)) return;
    auto& game = Game();
    if (game.tutorialSeen(13) && !game.tutorialSeen(14))
        if (auto* menu = dynamic_cast<CraftingMenu*>(parent())) menu->removeTutorialGraphics();
    // Payment comes before addNewLevelValues can alter the recipe, so the player pays the price
    // shown on the screen.
    if (!free) craftpay::pay(_recipe->cost, _resource, _recipe->resourceReq);

    int level = _adjustedLv.value_or(0);
    if (!_adjustedLv) {
        level = _crafter->checkLevelUp(double(_recipe->cost), _template);
        // The item is made a level up: it records the cost and time of that level.
        if (level > _skillLevel) _recipe->addNewLevelValues();
    }
    CraftSpec spec;
    spec.name = _template;
    spec.bonusStats = _recipe->bonusStats;
    // The match goes in whether or not the player has discovered it; the generic record is added
    // when there is none.
    spec.validRecipe = _validRecipe;
    if (!_validRecipe) spec.genericRecipe = _recipe->getGenericRecipe();
    spec.level = level;
    spec.cost = _recipe->cost;
    spec.rarity = _row->rarity;
    spec.time = _recipe->time;
    spec.itemType = _row->itemType;
    // The template name, not the row's subType, goes here; CraftFinishOverlay looks up the
    // equipment row by an item's subType.
    spec.subType = _template;
    spec.isNew = true;
    _crafter->startCraft(spec);
    if (!free) craftpay::takeMaterials(_recipe->materialList);
    craftpay::leaveForHub(!free);
}

// ---- Tutorial row 13 ----

void CraftConfirmOverlay::tutorialSequence() {
    namespace d = engine::display;
    _panel.reset();
    while (_tutorialLayer->numChildren() > 0)
        _tutorialLayer->child(0)->removeSelf();
    // With nothing to add, the step would lock the player in: it ends at once.
    if (_stripList.empty()) {
        endTutorialStep();
        return;
    }
    _tutorialModal = ModalBackdrop::create(_tutorialLayer.get(), blockTouch);
    // Raises the strip above the modal that blocks touches, so a material can still be tapped and
    // addToCraft can end the step.
    _strip->toFront();
    // The first icon's centre is at 80 / 2 + 8 = 48 across and 46 down; the extra 20 each way sets
    // the hand at 68 and 66.
    _tutorialHand =
        std::make_unique<TutorialHand>(STRIP_STEP / 2 + 8 + 20, STRIP_HEIGHT / 2 + 20, *_strip->content());
    _tutorialHand->tapHint();
}

// Also reached with an empty strip, before hand or modal exist, hence the tests on both.
void CraftConfirmOverlay::endTutorialStep() {
    if (_tutorialHand) _tutorialHand->removeSelf();
    _tutorialHand.reset();
    Game().tutorialViewed[12] = 1;
    Game().tutorialViewed[13] = 1;
    // Cleared so that the next material added does not end the step again.
    _tutorialID.reset();
    if (_tutorialModal) _tutorialModal->removeSelf();
    _tutorialModal.reset();
}

void CraftConfirmOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    *_alive = false;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    // The amounts belong to stacks that outlive this screen, so they must not keep what was set
    // aside here.
    craftpay::resetTempAmounts();
    _tutorialHand.reset();
    _panel.reset();
}

CraftConfirmOverlay::CraftConfirmOverlay() = default;
// Defined here, where ExpBar and TutorialHand are complete: the header only declares them, and
// destroying their unique_ptrs needs the full types.
CraftConfirmOverlay::~CraftConfirmOverlay() = default;

} // namespace game
