/*
 * Keeps one table that pairs each legacy scene's name with a way to build it. Both the list of
 * names and the registration walk this table, so they agree in content and order, and a new scene
 * needs only one new row. Scenes that take a LegacyModel and scenes that take nothing share one
 * maker type, so the registration loop treats them alike. No scene is built here until the library
 * calls its maker.
 */
#include "game/legacy/LegacyScreens.h"

#include <functional>
#include <memory>

#include "engine/scene/SceneLibrary.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/scenes/AddMaterialOverlay.h"
#include "game/legacy/scenes/AddMaterialOverlayORIG.h"
#include "game/legacy/scenes/AppendixMenu.h"
#include "game/legacy/scenes/CraftConfirmOverlayORIG.h"
#include "game/legacy/scenes/CrafterMenuORIG.h"
#include "game/legacy/scenes/CrafterSelectOverlay.h"
#include "game/legacy/scenes/CrafterSkillTree.h"
#include "game/legacy/scenes/CrafterSkillsOverlay.h"
#include "game/legacy/scenes/CrafterSpecOverlay.h"
#include "game/legacy/scenes/CrafterStatsMenuDos.h"
#include "game/legacy/scenes/CraftingMenuDos.h"
#include "game/legacy/scenes/CraftingMenuOrig.h"
#include "game/legacy/scenes/GuildOverlay.h"
#include "game/legacy/scenes/HeroMenuDos.h"
#include "game/legacy/scenes/IngredientsOverlay.h"
#include "game/legacy/scenes/LearnRecipeOverlay.h"
#include "game/legacy/scenes/RecipeMenuORIG.h"
#include "game/legacy/scenes/SlideTest.h"
#include "game/legacy/scenes/SynergyInfoOverlay.h"
#include "game/legacy/scenes/TemplateOverlay.h"
#include "game/legacy/scenes/TemplateScene.h"
#include "game/legacy/scenes/TravelMenu.h"
#include "game/legacy/scenes/UniqueInfoOverlay.h"

namespace game::legacy {

namespace {

// The maker accepts a model even when its scene has no use for one; row and withModel hide that
// difference.
struct Row {
    std::string name;
    std::function<std::unique_ptr<engine::Scene>(const LegacyModel&)> make;
};

// For screens built without arguments: the model is accepted and dropped. Screen must derive from
// engine::Scene, since the pointer is converted to one on return.
template <class Screen> Row row(const char* name) {
    return {name, [](const LegacyModel&) { return std::make_unique<Screen>(); }};
}

// For screens whose constructor takes the model. They receive a reference to the copy held by the
// registered maker, not to the object the caller passed in.
template <class Screen> Row withModel(const char* name) {
    return {name, [](const LegacyModel& model) { return std::make_unique<Screen>(model); }};
}

// Built once, on the first call, and unchanged afterwards, so references to it stay valid while
// the program runs.
const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        row<TemplateScene>("TemplateScene"),
        row<TemplateOverlay>("TemplateOverlay"),
        row<CrafterSelectOverlay>("Old.CrafterSelectOverlay"),
        row<AppendixMenu>("Old.AppendixMenu"),
        row<GuildOverlay>("Old.GuildOverlay"),
        withModel<AddMaterialOverlay>("Old.AddMaterialOverlay"),
        row<AddMaterialOverlayORIG>("Old.AddMaterialOverlayORIG"),
        withModel<CraftingMenuDos>("Old.CraftingMenuDos"),
        withModel<UniqueInfoOverlay>("Old.UniqueInfoOverlay"),
        row<SynergyInfoOverlay>("Old.SynergyInfoOverlay"),
        withModel<IngredientsOverlay>("Old.IngredientsOverlay"),
        row<CraftConfirmOverlayORIG>("Old.CraftConfirmOverlayORIG"),
        row<CraftingMenuOrig>("Old.CraftingMenuOrig"),
        row<CrafterMenuORIG>("Old.CrafterMenuORIG"),
        row<CrafterSkillTree>("Old.CrafterSkillTree"),
        row<CrafterSkillsOverlay>("Old.CrafterSkillsOverlay"),
        row<CrafterStatsMenuDos>("Old.CrafterStatsMenuDos"),
        row<RecipeMenuORIG>("Old.RecipeMenuORIG"),
        row<HeroMenuDos>("HeroMenuDos"),
        row<SlideTest>("Old.SlideTest"),
        row<TravelMenu>("Old.TravelMenu"),
        withModel<CrafterSpecOverlay>("CrafterSpecOverlay"),
        row<LearnRecipeOverlay>("LearnRecipeOverlay"),
    };
    return table;
}

} // namespace

// Copied out of the table once; later calls return the same vector, in the order of the rows.
const std::vector<std::string>& legacyScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& r : rows())
            out.push_back(r.name);
        return out;
    }();
    return names;
}

// Each scene gets its own copy of the model, so a function replaced in the caller's model
// afterwards has no effect on registered scenes. The currentPlayer is the exception: it is a
// shared_ptr, so all copies point to the same player and see each other's counters.
void registerLegacyScreens(engine::SceneLibrary& scenes, const LegacyModel& model) {
    for (const auto& r : rows()) {
        // The scenes keep their own copy of the model: the caller's may go first.
        scenes.registerScene(r.name, [make = r.make, model] { return make(model); });
    }
}

} // namespace game::legacy
