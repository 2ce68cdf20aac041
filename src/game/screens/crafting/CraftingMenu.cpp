/*
 * Shows what one crafter can make as a row of cards, below a header with level, experience, gold
 * and resource. show() finds the crafter, draws the header and then takes one of two paths:
 * normally it lists the unlocked templates and adds a back button, while a pending tutorial opens
 * a panel whose callback fills the row with a single guided card. Both paths put their recipes in
 * _recipeList and draw them through drawCards(). The groups are built once in create() and reused,
 * so hide() has to empty them and restore their stacking order.
 */
#include "game/screens/crafting/CraftingMenu.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/RecipeOverlay.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExpBar.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/NavButton.h"
#include "game/ui/RowTap.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr engine::Color BACKGROUND_COLOR{0.18f, 0.13f, 0.1f, 1};
constexpr float ROW_TOP = 0.44f; // of the height
constexpr engine::Color STRIP_COLOR{0, 0, 0, 0.55f};
constexpr Spot FIGURE{0.16f, 0.27f};
constexpr float FIGURE_SIZE = 350;
constexpr Spot CAPTION{0.56f, 0.08f};
constexpr Spot LEVEL{0.36f, 0.2f};
constexpr Spot BAR{0.58f, 0.2f};
constexpr Spot NAME{0.56f, 0.3f};
constexpr Spot GOLD{0.86f, 0.08f};
constexpr Spot RESOURCE{0.86f, 0.2f};
constexpr float ICON = 48;
constexpr float CARD_Y = 100; // inside the row
constexpr double RETURN_MS = 200;

// Card n (from 1) inside the row.
float cardX(int n) {
    // Cards stand 0.3 of the width apart: card 1 at 0.35 * W_, card 2 at 0.65 * W_.
    return (0.3f * float(n) + 0.05f) * W_;
}

std::string heroOneClass() {
    const Hero* h = world().hero(1);
    return h ? h->className : "";
}

} // namespace

CraftingMenu::CraftingMenu() {
    backScene = BackScene{"CrafterMenu",
                          {.effect = SceneEffect::ZoomOutInFade,
                           .time = std::chrono::milliseconds(150),
                           .sound = SceneSound::BackClick},
                          {}};
}

void CraftingMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    backdrop(CrafterMenu::BACKGROUND, BACKGROUND_COLOR);
    // The figure stands behind the card row, so it never covers a card.
    _figureLayer = d::newGroup(view().get());
    // ROW_HEIGHT is in pixels and panel() takes fractions of the screen, so it is divided by H_.
    // Half of it is added because panel() places its centre, which lines the strip up with the
    // scroll view created next.
    panel({0.5f, ROW_TOP + ROW_HEIGHT / 2 / H_}, {1, ROW_HEIGHT / H_}, STRIP_COLOR);
    engine::ScrollView::Options o;
    o.width = ROW_WIDTH, o.height = ROW_HEIGHT;
    _row = d::newScrollView(view().get(), o);
    _row->x = (W_ - ROW_WIDTH) / 2, _row->y = ROW_TOP * H_;
    _headerLayer = d::newGroup(view().get());
    _tutorialLayer = d::newGroup(view().get());
    _buttonLayer = d::newGroup(view().get());
}

std::vector<RecipePtr> CraftingMenu::listTemplates(const Crafter& crafter) {
    std::vector<const EquipmentRow*> rows;
    for (const auto& row : equipmentData())
        if (row.crafter == crafter.className && crafter.isRecipeUnlocked(row.name)) rows.push_back(&row);
    // The sort is stable, so rows that share an id keep their order from the table.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::vector<RecipePtr> out;
    // A skill level below 1 is raised to 1, so no recipe is built at level 0.
    for (const auto* row : rows)
        out.push_back(std::make_shared<Recipe>(row->name, std::max(1, crafter.getSkillLevel(row->subType))));
    return out;
}

std::string CraftingMenu::tutorialTemplate() {
    const std::string c = heroOneClass();
    if (c == "Shaman") return "Stave";
    if (c == "Dark Knight") return "Club";
    if (c == "Cleric") return "Hammer";
    return "Sword";
}

void CraftingMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    showTopLayer(false);
    const auto args = screenArgs<CraftingMenuArgs>(e);
    auto& list = world().crafterList;
    _crafterID = args.id;
    // Ids count from 1. One outside the list gives null, just like an empty slot inside it, and
    // show() then stops before it reads the crafter.
    _crafter = args.id >= 1 && size_t(args.id) <= list.size() ? list[size_t(args.id - 1)] : nullptr;
    if (!_crafter) return;
    const auto& specs = CRAFTER_SPECIALTIES;
    const auto page = std::find(specs.begin(), specs.end(), _crafter->className);
    // The page is the specialty's position counted from 1: the third entry gives 3. A class that
    // is not in the list falls back to page 1.
    _crafter->recipePage = page == specs.end() ? 1 : int(page - specs.begin()) + 1;

    _tutorialID = Game().getTutorialID(LABEL);
    // Set on every showing, so the lock from a tutorial is lifted again once no row is pending.
    disableBackBtn = _tutorialID.has_value();
    drawHeader(*_crafter);
    if (_tutorialID) {
        // recipeList() stays empty until the panel's callback runs tutorialSequence().
        _recipeList.clear();
        _panel = TutorialPanel::openRow(*_tutorialLayer, *_tutorialID, [this](int) { tutorialSequence(); });
        return;
    }
    _recipeList = listTemplates(*_crafter);
    drawCards();
    _headerLayer->toFront();
    NavButton::create("back", _buttonLayer.get(), [](engine::TouchEvent& ev) {
        if (ev.phase == "ended") goBack();
        return true;
    });
}

void CraftingMenu::drawHeader(const Crafter& crafter) {
    namespace d = engine::display;
    auto* g = _headerLayer.get();
    if (auto fig =
            d::newImageRect(_figureLayer.get(), "Crafters/" + crafter.className + "_Crafting_Frame.png",
                            FIGURE_SIZE, FIGURE_SIZE))
        fig->x = FIGURE.px(), fig->y = FIGURE.py();
    if (auto line = d::newImageRect(g, "UI/Underline.png", 220, 8))
        line->x = CAPTION.px(), line->y = CAPTION.py() + 18;
    label(crafter.className, {CAPTION.x + 2 / W_, CAPTION.y + 2 / H_}, titleFont, mediumTextSize, 0,
          engine::TextAlign::Center, g)
        ->setFillColor(0, 0, 0);
    label(crafter.className, CAPTION, titleFont, mediumTextSize, 0, engine::TextAlign::Center, g);
    label("Lv " + std::to_string(crafter.level), LEVEL, textFont, 22, 0, engine::TextAlign::Center, g);
    const int cap = Game().levelCap;
    const bool max = crafter.level >= cap;
    // The entry at the current level is what the next level costs. The test leaves out the top of
    // the table: with 10 entries, level 8 reads entry 8, while level 9 gets 0.
    const double need = crafter.level + 1 < int(crafterSpecLevelReq.size())
                            ? double(crafterSpecLevelReq[size_t(crafter.level)])
                            : 0;
    // A need of 0 would mean dividing by zero, so the bar is drawn full instead. Otherwise 30
    // experience of 120 fills 0.25 of it.
    ExpBar(g, BAR.px(), BAR.py(), need > 0 ? double(crafter.exp) / need : 1, max);
    label(crafter.name, NAME, textFont, 22, 0, engine::TextAlign::Center, g);
    if (auto coin = d::newImageRect(g, "UI/Coin.png", 30, 30)) coin->x = GOLD.px() - 40, coin->y = GOLD.py();
    label(TitleBar::goldText(double(player().gold)), {GOLD.x + 0.02f, GOLD.y}, numberFont, 24, 0,
          engine::TextAlign::Center, g);
    const std::string resource = Crafter::getResourceType(crafter.className);
    if (auto icon = d::newImageRect(g, "Materials/" + resource + "_c.png", ICON, ICON))
        icon->x = RESOURCE.px() - 40, icon->y = RESOURCE.py();
    label(TitleBar::resourceText(player().getResourceAmount(resource)), {RESOURCE.x + 0.02f, RESOURCE.y},
          numberFont, 24, 0, engine::TextAlign::Center, g);
}

void CraftingMenu::drawCards() {
    auto content = _row->content();
    while (content->numChildren() > 0)
        content->child(0)->removeSelf();
    // The cards live inside the row, so handlers with a shared pointer to it would keep the row
    // alive in a cycle.
    std::weak_ptr<engine::ScrollView> row = _row;
    // Copied so that the tap handlers capture plain values and need neither this screen nor the
    // crafter object.
    const int crafterID = _crafterID;
    for (size_t i = 0; i < _recipeList.size(); ++i) {
        Recipe& recipe = *_recipeList[i];
        const std::string name = recipe.name;
        auto onCard = RowTap::make(row, [crafterID, name] {
            playClick();
            openScreen("CraftConfirmOverlay", {.kind = ScreenKind::Overlay},
                       CraftConfirmOverlay::Args{crafterID, name});
        });
        auto onRecipe = RowTap::make(row, [crafterID, name] {
            openScreen("RecipeOverlay", {.kind = ScreenKind::Overlay}, RecipeOverlay::Args{name, crafterID});
        });
        newRecipeCard(recipe, cardX(int(i) + 1), CARD_Y, content.get(), onCard, onRecipe,
                      _crafter->hasRecipes(name), _crafter.get());
    }
    _row->setScrollWidth(0);
    // The row survives between showings, so it may still be scrolled from the last one.
    _row->scrollToStart(RETURN_MS);
}

void CraftingMenu::tutorialSequence() {
    // Runs as the panel's callback, so the panel is released before its layer is emptied and
    // reused for the modal.
    _panel.reset();
    while (_tutorialLayer->numChildren() > 0)
        _tutorialLayer->child(0)->removeSelf();
    _tutorialModal = ModalBackdrop::create(_tutorialLayer.get(), blockTouch);
    const std::string name = tutorialTemplate();
    _recipeList = {std::make_shared<Recipe>(name, std::max(1, _crafter->getSkillLevel(name)))};
    drawCards();
    // The modal blocks touches on what lies beneath it. Raising the row above it leaves the guided
    // card open to taps.
    _row->toFront();
    // The hand is a child of the row's content, so its position is relative to the row, 30 right
    // of and below the card's own point.
    _tutorialHand = std::make_unique<TutorialHand>(cardX(1) + 30, CARD_Y + 30, *_row->content());
    _tutorialHand->tapHint();
}

// The id has to be read to mark the row as viewed before it is cleared. A second call finds all
// three members empty and does nothing. hide() drops the graphics without marking the row.
void CraftingMenu::removeTutorialGraphics() {
    if (_tutorialHand) _tutorialHand->removeSelf();
    _tutorialHand.reset();
    if (_tutorialID) Game().tutorialViewed[size_t(*_tutorialID)] = 1;
    _tutorialID.reset();
    if (_tutorialModal) _tutorialModal->removeSelf();
    _tutorialModal.reset();
}

void CraftingMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _recipeList.clear();
    _tutorialHand.reset();
    _panel.reset();
    _tutorialModal.reset();
    // The list includes the scroll view's content group, so the cards go while the scroll view
    // itself stays for the next showing.
    for (auto* layer : {_figureLayer.get(), _headerLayer.get(), _tutorialLayer.get(), _buttonLayer.get(),
                        _row->content().get()})
        while (layer->numChildren() > 0)
            layer->child(0)->removeSelf();
    // The header goes back behind the row for the next showing.
    _row->toFront();
    // Raising each in turn rebuilds the order from create(): row, header, tutorial, buttons.
    // show() may have lifted the header and tutorialSequence() the row.
    _headerLayer->toFront();
    _tutorialLayer->toFront();
    _buttonLayer->toFront();
}

// Defined here because the header only forward-declares TutorialHand, and the unique_ptr member
// needs the complete type to delete it.
CraftingMenu::~CraftingMenu() = default;

} // namespace game
