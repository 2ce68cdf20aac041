#include "game/screens/ScreenRegistry.h"

#include "engine/scene/SceneLibrary.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/StubScreen.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CraftFinishOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CrafterStatsMenu.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/screens/crafting/NewCrafterOverlay.h"
#include "game/screens/crafting/RecipeConfirmOverlay.h"
#include "game/screens/crafting/RecipeOverlay.h"
#include "game/screens/online/BetaIntro.h"
#include "game/screens/shop/MainMenu.h"

namespace game {

namespace {

constexpr ScreenKind Scene = ScreenKind::Scene;
constexpr ScreenKind Overlay = ScreenKind::Overlay;

ScreenEntry built(const char* name, ScreenKind kind, ScreenEntry::Factory factory) {
    return {name, kind, ScreenState::Built, std::move(factory)};
}

ScreenEntry standIn(const char* name, ScreenKind kind) {
    const bool overlay = kind == ScreenKind::Overlay;
    return {name, kind, ScreenState::StandIn, [overlay] { return std::make_unique<StubScreen>(overlay); }};
}

} // namespace

// A screen that lands replaces its standIn row by a built one, in the same place.
const std::vector<ScreenEntry>& screenTable() {
    static const std::vector<ScreenEntry> table = {
        standIn("HeroMenu", Scene),
        built("CrafterMenu", Scene, [] { return std::make_unique<CrafterMenu>(); }),
        standIn("WorkerMenu", Scene),
        standIn("BattleMenu", Scene),
        standIn("SkillOverlay", Overlay),
        standIn("BattleOverlay", Overlay),
        standIn("BattleTest", Scene),
        standIn("InventoryOverlay", Overlay),
        standIn("HeroStatsMenu", Scene),
        standIn("HeroEquipOverlay", Overlay),
        standIn("HeroSkillsOverlay", Overlay),
        built("CraftingMenu", Scene, [] { return std::make_unique<CraftingMenu>(); }),
        built("RecipeOverlay", Overlay, [] { return std::make_unique<RecipeOverlay>(); }),
        built("RecipeConfirmOverlay", Overlay, [] { return std::make_unique<RecipeConfirmOverlay>(); }),
        standIn("QuestMenu", Scene),
        standIn("CustomerOverlay", Overlay),
        standIn("DailyQuestOverlay", Overlay),
        standIn("WorkerQuestMenu", Scene),
        built("CraftConfirmOverlay", Overlay, [] { return std::make_unique<CraftConfirmOverlay>(); }),
        built("CrafterStatsMenu", Scene, [] { return std::make_unique<CrafterStatsMenu>(); }),
        standIn("QuestConfirmOverlay", Overlay),
        built("CraftFinishOverlay", Overlay, [] { return std::make_unique<CraftFinishOverlay>(); }),
        standIn("CrafterEasyLearnMenu", Scene),
        standIn("CrafterEasyLearnOverlay", Overlay),
        standIn("NewHeroMenu", Scene),
        standIn("WorkerStatsMenu", Scene),
        standIn("WorkConfirmOverlay", Overlay),
        standIn("WorkFinishOverlay", Overlay),
        standIn("QuestFinishMenu", Scene),
        standIn("HeroSubclassOverlay", Overlay),
        built("NewCrafterOverlay", Overlay, [] { return std::make_unique<NewCrafterOverlay>(); }),
        standIn("NewWorkerOverlay", Overlay),
        standIn("NewHeroConfirmOverlay", Overlay),
        standIn("QuestMapMenu", Scene),
        standIn("QuestChestOverlay", Overlay),
        standIn("QuestProvisionOverlay", Overlay),
        standIn("BattleItemOverlay", Overlay),
        standIn("HeroEasyEquipMenu", Scene),
        standIn("HeroEasyEquipOverlay", Overlay),
        standIn("OptionsOverlay", Overlay),
        standIn("IAPOverlay", Overlay),
        standIn("QuestTeamOverlay", Overlay),
        standIn("QuestTempRewardMenu", Scene),
        standIn("QuestMapOverlay", Overlay),
        standIn("CancelSaleOverlay", Overlay),
        standIn("MeldOverlay", Overlay),
        standIn("AlphaIntro", Scene),
        built("BetaIntro", Scene, [] { return std::make_unique<BetaIntro>(); }),
        built("MainMenu", Scene, [] { return std::make_unique<MainMenu>(); }),
        built("ConfirmOverlay", Overlay, [] { return std::make_unique<ConfirmOverlay>(); }),
        standIn("ReloadGameScene", Scene),
        standIn("TrainingFinishOverlay", Overlay),
    };
    return table;
}

const ScreenEntry* findScreen(std::string_view name) {
    for (const auto& entry : screenTable())
        if (entry.name == name) return &entry;
    return nullptr;
}

void registerScreens(engine::SceneLibrary& scenes) {
    for (const auto& entry : screenTable())
        scenes.registerScene(entry.name, entry.factory);
}

} // namespace game
