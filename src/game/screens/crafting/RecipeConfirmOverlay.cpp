/*
 * Builds the craft screen for one learned recipe and starts the craft. show resolves the crafter,
 * recipe row and template from the arguments, builds a Recipe for the price and slots and an
 * Equipment for the card, then decides once whether Craft is enabled. The level panel changes that
 * same recipe and item through stepLevel, so the prices, the card and the later payment read the
 * same objects. craft takes the payment, fixes the final level, hands a CraftSpec to the crafter
 * and leaves for the hub. A tapped material opens a panel whose Find button asks findFor where to
 * go.
 */
#include "game/screens/crafting/RecipeConfirmOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CraftPanels.h"
#include "game/screens/crafting/CraftPayment.h"
#include "game/screens/crafting/RecipeOverlay.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExitButton.h"
#include "game/ui/Motion.h"
#include "game/ui/Toast.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {

using std::chrono::milliseconds;

// Spots are fractions of the screen that px and py turn into positions, while the bare widths,
// heights and sizes are used as they are.
constexpr Spot PANEL{0.5f, 0.4f};
constexpr float PANEL_W = 667, PANEL_H = 208;
constexpr float TOP_Y = 0.175f;
constexpr Spot COIN{0.06f, TOP_Y};
constexpr Spot RESOURCE{0.22f, TOP_Y};
constexpr Spot EXIT{0.955f, 0.12f};
constexpr Spot CRAFT{0.9f, 0.56f};
constexpr Spot LEVEL_PANEL{0.6f, TOP_Y};
constexpr Spot FIND_PANEL{0.5f, 0.8f};
constexpr Spot FIND_BUTTON{0.8f, 0.8f};
constexpr float SLOT_SIZE = 76;
constexpr float NUMBER_SIZE = 30;
constexpr engine::Color RED{1, 0.2f, 0.2f, 1};

// Does nothing when there is no shell or it has no message widget, so callers need no check of
// their own.
void toast(const std::string& text) {
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->showMessage(text);
}

} // namespace

// The order of the tests decides the answer: uncollected quest rewards block every search, then a
// quest material goes to the quest menu without asking the workers. Otherwise the first available
// worker in list order wins. Worker ids count from 1, so a match at index 2 gives workerID 3.
RecipeConfirmOverlay::FindResult RecipeConfirmOverlay::findFor(const Material& material) {
    if (player().tempQuestRewards) return {"", 0, "Collect Quest Rewards"};
    if (material.find.type == "Quest") return {"QuestMenu", 0, ""};
    const auto& workers = world().workerList;
    for (size_t i = 0; i < workers.size(); ++i)
        if (workers[i] && workers[i]->isAvailable(material.find)) return {"WorkerQuestMenu", int(i) + 1, ""};
    return {"", 0, "No Worker's Available"};
}

// All the work is done in the "will" phase, before the overlay is on screen; other phases are
// ignored so that nothing is built twice.
void RecipeConfirmOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    auto& list = world().crafterList;
    // Crafter ids count from 1, so id 3 reads list[2]. The default id 0, or one past the end of
    // the list, gives null and ends show just after the shade.
    _crafter = _args.crafterID >= 1 && size_t(_args.crafterID) <= list.size()
                   ? list[size_t(_args.crafterID - 1)]
                   : nullptr;
    _row = findRecipe(_args.validRecipe);
    _template = findEquipment(_args.templateName);
    // A backdrop tap closes to the crafting screen.
    shade(0.75f);
    if (!_crafter || !_row || !_template) return;
    _statSub = _row->subType;
    // At least 1, so the recipe and the item start from a valid level even if the crafter reports
    // 0 for this subtype.
    _skillLevel = std::max(1, _crafter->getSkillLevel(_template->subType));
    _recipe = std::make_shared<Recipe>(_args.templateName, _skillLevel, _row, _statSub);
    _slots = equipmentSlots(*_template);
    _resource = Crafter::getResourceType(_template->crafter);

    _group = d::newGroup(view().get());
    auto* g = _group.get();
    craftpanels::overlayPanel(g, CraftConfirmOverlay::PANEL_IMAGE, PANEL.px(), PANEL.py(), PANEL_W, PANEL_H);
    _prices = craftpanels::priceRow(g, _resource, COIN.px(), RESOURCE.px(), COIN.py());
    // Every place gets a frame, and those beyond the template's slot count also get a lock: with
    // _slots at 2, places 3 and up are locked.
    for (int slot = 1; slot <= Recipe::MAX_MATERIALS; ++slot) {
        const Spot at = CraftConfirmOverlay::slotSpot(slot);
        if (auto frame = d::newImageRect(g, "UI/Item Border Thick.png", SLOT_SIZE, SLOT_SIZE))
            frame->x = at.px(), frame->y = at.py();
        if (slot > _slots)
            if (auto lock = d::newImageRect(g, "UI/Locked Icon.png", 40, 40))
                lock->x = at.px(), lock->y = at.py();
    }
    // The handler keeps copies of the id and the type instead of this, so it reads nothing from
    // the overlay once closeOverlay has run.
    ExitButton::create(
        EXIT.px(), EXIT.py(), g, onRelease([crafterID = _args.crafterID, type = _args.recipeType] {
            closeOverlay();
            playSound(&Sounds::backClickSound);
            openScreen("RecipeOverlay", {.kind = ScreenKind::Overlay}, RecipeOverlay::Args{type, crafterID});
        }));
    _craftButton = ConfirmButton::create(CRAFT.px(), CRAFT.py(), g, onRelease([this] { craft(); }), "Craft");

    EquipmentParams p;
    p.name = _args.templateName;
    p.testItem = _args.validRecipe;
    p.level = _skillLevel;
    p.statSub = _statSub;
    _item = std::make_shared<Equipment>(p);
    _card = EquipmentCard::newGraphic(*_item, CraftConfirmOverlay::CARD.px(), CraftConfirmOverlay::CARD.py(),
                                      g, [this](engine::TouchEvent& ev) {
                                          if (ev.phase == "ended") toggleLevelPanel();
                                          return true;
                                      });

    // The recipe's units, without tests; the slots read held over needed.
    for (size_t i = 0; i < _row->materials.size() && i < _row->amounts.size(); ++i)
        for (int n = 0; n < _row->amounts[i]; ++n)
            _recipe->addMaterial(_row->materials[i]);
    drawSlots();
    writePrices();
    // A free craft skips the material check. Otherwise one short material is enough to disable the
    // button: needing 2 and 1 while holding 2 and 0 leaves it off. Only materials count here; the
    // price is checked in craft, when the button is tapped.
    _craftEnabled = craftpay::craftIsFree();
    if (!_craftEnabled) {
        _craftEnabled = true;
        for (size_t i = 0; i < _row->materials.size() && i < _row->amounts.size(); ++i)
            if (player().getAmount(_row->materials[i]) < _row->amounts[i]) _craftEnabled = false;
    }
    if (!_craftEnabled) _craftButton->disable();
    if constexpr (DEBUG_MODE) drawCrystals();

    // The same entrance as the free-form craft.
    _group->alpha = 0;
    engine::Core::get().transitions().to(_group, Tween(200).alpha(1).ease(modalTransition));
}

// Removes the old icons from the display before clearing the list, so a redraw does not stack new
// icons on old ones. The icon at index i stands in slot i + 1, matching the frames drawn by show.
void RecipeConfirmOverlay::drawSlots() {
    for (auto& icon : _slotIcons)
        if (icon) icon->removeSelf();
    _slotIcons.clear();
    for (size_t i = 0; i < _recipe->materialList.size(); ++i) {
        const MaterialPtr entry = _recipe->materialList[i];
        const Spot at = CraftConfirmOverlay::slotSpot(int(i) + 1);
        // The isRecipe form reads held over the units the recipe needs.
        entry->tempAmnt = entry->amount;
        auto icon = newIcon(
            entry, at.px(), at.py(), _group.get(),
            [this, entry](engine::TouchEvent& ev) {
                if (ev.phase == "ended") showFindPanel(entry);
                return true;
            },
            int(i) + 1, SLOT_SIZE / ItemIconGroup::SIZE, true);
        _slotIcons.push_back(icon);
    }
}

// Enhancing Crystals to spend: a debug control; release crafts spend none.
void RecipeConfirmOverlay::drawCrystals() {
    namespace d = engine::display;
    auto* g = _group.get();
    const Spot at{0.5f, 0.66f};
    if (auto icon = d::newImageRect(g, "Materials/Enhancing Crystal_c.png", 34, 34))
        icon->x = at.px() - 0.12f * W_, icon->y = at.py();
    auto counter = d::newBitmapText(g, "0/5", BITMAP_FONT_NUMBERS, NUMBER_SIZE, at.px(), at.py());
    auto chance = label("", {at.x + 0.25f, at.y}, textFont, 16, 0, engine::TextAlign::Center, g);
    // Makes the touch handler for one arrow, with by as -1 or 1. Both handlers share
    // _crystalTotal, which craft later spends, and stepCrystals is given the held amount to work
    // out the new total. The total changes nowhere else, so without this control it stays 0.
    auto step = [this, counter, chance](int by) {
        return [this, counter, chance, by](engine::TouchEvent& ev) {
            if (ev.phase != "ended") return true;
            const auto c =
                craftpay::stepCrystals(_crystalTotal, by, player().getResourceAmount("Enhancing Crystal"));
            _crystalTotal = c.amount;
            counter->setText(std::to_string(c.amount) + "/" + std::to_string(Crafter::MAX_CRYSTALS));
            counter->setFillColor(c.red ? RED : fontColor);
            chance->setText(c.amount > 0 ? c.chanceText : "");
            return true;
        };
    };
    ArrowButton::create(at.px() - 0.06f * W_, at.py(), g, "Left", step(-1), 0, {}, 40, 36);
    ArrowButton::create(at.px() + 0.06f * W_, at.py(), g, "Right", step(1), 0, {}, 40, 36);
}

void RecipeConfirmOverlay::writePrices() {
    _prices.write(_recipe->cost, _recipe->resourceReq);
}

void RecipeConfirmOverlay::toggleLevelPanel() {
    namespace d = engine::display;
    if (_levelPanel) return; // it stays open until the overlay closes
    auto made = craftpanels::levelPanel(_group.get(), LEVEL_PANEL.px(), LEVEL_PANEL.py(), _item->level,
                                        [this](int step) { stepLevel(step); });
    _levelPanel = made.group;
    _levelText = made.text;
}

// Moves the level by one step and brings the recipe, item, card and prices along. The cost calls
// run while the recipe still has its old level, and a step stopped by a limit changes no costs.
void RecipeConfirmOverlay::stepLevel(int step) {
    const int old = _item->level;
    // Keeps the level between the recipe's own and the crafter's skill. With a recipe of level 5
    // and skill 8, stepping down from 5 stays at 5 and stepping up from 8 stays at 8.
    const int level = std::min(std::max(old + step, _row->level), std::max(_skillLevel, _row->level));
    if (level > old) _recipe->addRemoveBaseCosts(true);
    if (level < old) _recipe->addRemoveBaseCosts(false);
    _recipe->level = level;
    EquipmentParams p;
    p.name = _args.templateName;
    p.level = level;
    p.statSub = _statSub;
    // The item is updated in place because the card was built from it; a new Equipment would leave
    // the card showing the old one.
    _item->level = level;
    _item->getStats(p);
    _card->updateBaseStats(false);
    writePrices();
    if (_levelText) _levelText->setText("Lv " + std::to_string(level));
    // From here on craft uses this level as chosen and no longer asks the crafter for a level-up.
    _adjustedLv = level;
}

void RecipeConfirmOverlay::showFindPanel(const MaterialPtr& material) {
    namespace d = engine::display;
    // Only one find panel exists at a time, so tapping another material replaces the one shown.
    if (_findPanel) _findPanel->removeSelf();
    _findPanel = d::newGroup(_group.get());
    auto* g = _findPanel.get();
    panel(FIND_PANEL, {1, 0.42f}, {0, 0, 0, 0.5f}, 0, g)->addTouchListener(blockTouch);
    newCard(*material, FIND_PANEL.px() - 0.1f * W_, FIND_PANEL.py(), g, 0.8f);
    if (material->find.type.empty()) return; // a resource: nowhere to look it up
    const FindRecord find = material->find;
    // findFor runs on the tap and not when the panel opens, so the answer reflects the workers and
    // rewards at that moment.
    ConfirmButton::create(FIND_BUTTON.px(), FIND_BUTTON.py(), g, onRelease([material, find] {
                              const FindResult to = findFor(*material);
                              if (!to.message.empty()) {
                                  toast(to.message);
                              } else if (to.scene == "QuestMenu") {
                                  openScreen("QuestMenu", {.time = milliseconds(150)},
                                             QuestMenuArgs{.matFind = find});
                              } else {
                                  openScreen("WorkerQuestMenu", {.time = milliseconds(150)},
                                             WorkerQuestMenuArgs{.id = to.workerID, .matFind = find});
                              }
                          }),
                          "Find", 44, 0.9f);
}

// The order matters: every check comes before anything is taken, so a refused craft costs nothing.
// The sound plays even when the craft is refused.
void RecipeConfirmOverlay::craft() {
    playSound(&Sounds::craftSound);
    if (!_recipe || !_craftEnabled) return;
    const bool free = craftpay::craftIsFree();
    if (!free && !craftpay::canAfford(_recipe->cost, _resource, _recipe->resourceReq)) return;
    // Paid before the level-up below, so the charge is the price that was on screen whatever
    // addNewLevelValues does to the recipe.
    if (!free) craftpay::pay(_recipe->cost, _resource, _recipe->resourceReq);
    if (_crystalTotal > 0) player().removeResource("Enhancing Crystal", _crystalTotal);
    // Without a level chosen by the player the crafter decides: checkLevelUp gets the cost and
    // returns the level to craft at, and the recipe gains the new level's values only if that is
    // above the skill seen in show.
    int level = _adjustedLv.value_or(0);
    if (!_adjustedLv) {
        level = _crafter->checkLevelUp(double(_recipe->cost), _args.templateName);
        if (level > _skillLevel) _recipe->addNewLevelValues();
    }
    CraftSpec spec;
    spec.name = _args.templateName;
    spec.bonusStats = _recipe->bonusStats;
    spec.validRecipe = _row;
    spec.level = level;
    spec.cost = _recipe->cost;
    spec.time = _recipe->time;
    spec.itemType = _template->itemType;
    spec.subType = _statSub;
    spec.isNew = true;
    spec.crystalAmnt = _crystalTotal;
    _crafter->startCraft(spec);
    // A free craft keeps its materials as well as its price, and leaveForHub is told which of the
    // two it was.
    if (!free) craftpay::takeMaterials(_recipe->materialList);
    craftpay::leaveForHub(!free);
}

void RecipeConfirmOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // A toast raised by Find would otherwise stay up after the overlay has gone.
    if (auto* app = Shell::currentPtr(); app && app->errorMessage && app->errorMessage->displayingMessage)
        app->errorMessage->hideMessage();
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

} // namespace game
