/*
 * Shows a crafter's learned recipes for one template as a scrolling row of cards. show animates
 * the panel and title in, asks availableRecipes for the sorted entries, and builds an Equipment
 * and a card for each. Tapping a card passes the recipe, its family template and the crafter id on
 * to RecipeConfirmOverlay, along with the template needed to find the way back here.
 */
#include "game/screens/crafting/RecipeOverlay.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/content/EquipmentData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Crafter.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/RecipeConfirmOverlay.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/Motion.h"
#include "game/ui/RowTap.h"
#include "game/views/EquipmentCard.h"

namespace game {

namespace {

constexpr Spot PANEL{0.5f, 0.5f};
constexpr float PANEL_W = 667, PANEL_H = 195;
constexpr Spot TITLE{0.5f, 0.17f};
constexpr float ROW_HEIGHT = 185;
// The known card hangs from its origin: this centres it in the panel.
constexpr float CARD_Y = 16;

} // namespace

// A template with nothing learned gives an empty list, and names without a recipe row are dropped,
// so show can use findRecipe on each entry without a null check.
std::vector<RecipeOverlay::Entry> RecipeOverlay::availableRecipes(const Crafter& crafter,
                                                                  const std::string& type) {
    std::vector<Entry> out;
    auto it = crafter.recipes.find(type);
    if (it == crafter.recipes.end()) return out;
    for (const auto& name : it->second)
        if (const RecipeRow* row = findRecipe(name)) out.push_back({name, row->level});
    // The stable sort keeps recipes of equal level in the order they were learned: levels 3, 1, 3
    // become 1, then the first 3, then the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.level < b.level; });
    return out;
}

// Cards stand 0.3 of the width apart: n = 1, 2, 3 gives 0.15, 0.45 and 0.75 of W_. The fourth, at
// 1.05, is past the right edge and is reached by scrolling.
float RecipeOverlay::cardX(int n) {
    return (0.3f * float(n) - 0.15f) * W_;
}

void RecipeOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    const Args args = screenArgs<Args>(e);
    shade(0.75f);
    auto& list = world().crafterList;
    const auto crafter = args.crafterID >= 1 && size_t(args.crafterID) <= list.size()
                             ? list[size_t(args.crafterID - 1)]
                             : nullptr;

    auto panelGroup = d::newGroup(view().get());
    // The group sits at mid-screen and the art at x 0 inside it, so the xScale tween opens the
    // panel from its centre.
    panelGroup->x = W_ / 2;
    if (auto art = d::newImageRect(panelGroup.get(), PANEL_IMAGE, PANEL_W, PANEL_H)) {
        art->y = PANEL.py();
        art->addTouchListener(blockTouch);
    } else {
        auto r = d::newRoundedRect(panelGroup.get(), 0, PANEL.py(), PANEL_W, PANEL_H, 10);
        r->setFillColor(0.1f, 0.08f, 0.07f, 0.97f);
        r->addTouchListener(blockTouch);
    }
    panelGroup->xScale = 0.01f;
    engine::Core::get().transitions().to(panelGroup, Tween(200).xScale(1));

    auto titleGroup = d::newGroup(view().get());
    auto title =
        label("Recipes", TITLE, titleFont, mediumTextSize, 0, engine::TextAlign::Center, titleGroup.get());
    const auto b = title->contentBounds();
    // The box is sized from the finished title's bounds, so it has to be made after the title,
    // which is then brought back in front of it.
    auto box = d::newRoundedRect(titleGroup.get(), TITLE.px(), TITLE.py(), b.xMax - b.xMin + 24,
                                 b.yMax - b.yMin + 8, 8);
    box->setFillColor(0, 0, 0, 0.8f);
    title->toFront();
    titleGroup->y = -H_ / 2;
    engine::Core::get().transitions().to(titleGroup, Tween(300).y(0).ease(modalTransition));

    // With no valid crafter the empty panel and title still show, and the player can close them.
    if (!crafter) return;
    engine::ScrollView::Options o;
    o.width = W_, o.height = ROW_HEIGHT;
    _row = d::newScrollView(view().get(), o);
    _row->y = PANEL.py() - ROW_HEIGHT / 2;
    // Weak because the tap handler ends up on cards inside this very row; a shared pointer there
    // would make the row keep itself alive.
    std::weak_ptr<engine::ScrollView> row = _row;
    const auto entries = availableRecipes(*crafter, args.type);
    for (size_t i = 0; i < entries.size(); ++i) {
        const RecipeRow* recipe = findRecipe(entries[i].name);
        EquipmentParams p;
        p.name = args.type;
        p.testItem = entries[i].name;
        p.statSub = recipe->subType;
        auto item = std::make_shared<Equipment>(p);
        _items.push_back(item);
        // The confirm overlay wants the family's template: the subtype of the equipment row if
        // there is one, otherwise the recipe's subtype itself.
        const EquipmentRow* own = findEquipment(recipe->subType);
        const std::string family = own ? own->subType : recipe->subType;
        RecipeConfirmOverlay::Args next{family, entries[i].name, args.crafterID, args.type};
        auto onCard = RowTap::make(
            row, [next] { openScreen("RecipeConfirmOverlay", {.kind = ScreenKind::Overlay}, next); });
        EquipmentCard::knownRecipeCard(*item, cardX(int(i) + 1), CARD_Y, _row->content().get(), onCard);
    }
    _row->content()->alpha = 0;
    engine::Core::get().transitions().to(_row->content(), Tween(200, 200).alpha(1).ease(modalTransition));
}

void RecipeOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

} // namespace game
