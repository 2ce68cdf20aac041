#include "game/screens/ScreenRegistry.h"

#include "engine/scene/SceneLibrary.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/StubScreen.h"
#include "game/screens/crafting/CrafterEasyLearnMenu.h"
#include "game/screens/crafting/CrafterEasyLearnOverlay.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/screens/heroes/HeroEasyEquipOverlay.h"
#include "game/screens/heroes/HeroEquipOverlay.h"
#include "game/screens/heroes/HeroMenu.h"
#include "game/screens/heroes/HeroSkillsOverlay.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/screens/heroes/HeroSubclassOverlay.h"
#include "game/screens/heroes/NewHeroConfirmOverlay.h"
#include "game/screens/heroes/NewHeroMenu.h"
#include "game/screens/heroes/TrainingFinishOverlay.h"
#include "game/screens/online/BetaIntro.h"
#include "game/screens/shop/CancelSaleOverlay.h"
#include "game/screens/shop/CustomerOverlay.h"
#include "game/screens/shop/IAPOverlay.h"
#include "game/screens/shop/InventoryOverlay.h"
#include "game/screens/shop/MainMenu.h"
#include "game/screens/workers/NewWorkerOverlay.h"
#include "game/screens/workers/WorkConfirmOverlay.h"
#include "game/screens/workers/WorkFinishOverlay.h"
#include "game/screens/workers/WorkerMenu.h"
#include "game/screens/workers/WorkerQuestMenu.h"
#include "game/screens/workers/WorkerStatsMenu.h"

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
        built("HeroMenu", Scene, [] { return std::make_unique<HeroMenu>(); }),
        standIn("CrafterMenu", Scene),
        built("WorkerMenu", Scene, [] { return std::make_unique<WorkerMenu>(); }),
        standIn("BattleMenu", Scene),
        standIn("SkillOverlay", Overlay),
        standIn("BattleOverlay", Overlay),
        standIn("BattleTest", Scene),
        built("InventoryOverlay", Overlay, [] { return std::make_unique<InventoryOverlay>(); }),
        built("HeroStatsMenu", Scene, [] { return std::make_unique<HeroStatsMenu>(); }),
        built("HeroEquipOverlay", Overlay, [] { return std::make_unique<HeroEquipOverlay>(); }),
        built("HeroSkillsOverlay", Overlay, [] { return std::make_unique<HeroSkillsOverlay>(); }),
        standIn("CraftingMenu", Scene),
        standIn("RecipeOverlay", Overlay),
        standIn("RecipeConfirmOverlay", Overlay),
        standIn("QuestMenu", Scene),
        built("CustomerOverlay", Overlay, [] { return std::make_unique<CustomerOverlay>(); }),
        standIn("DailyQuestOverlay", Overlay),
        built("WorkerQuestMenu", Scene, [] { return std::make_unique<WorkerQuestMenu>(); }),
        standIn("CraftConfirmOverlay", Overlay),
        standIn("CrafterStatsMenu", Scene),
        standIn("QuestConfirmOverlay", Overlay),
        standIn("CraftFinishOverlay", Overlay),
        built("CrafterEasyLearnMenu", Scene, [] { return std::make_unique<CrafterEasyLearnMenu>(); }),
        built("CrafterEasyLearnOverlay", Overlay, [] { return std::make_unique<CrafterEasyLearnOverlay>(); }),
        built("NewHeroMenu", Scene, [] { return std::make_unique<NewHeroMenu>(); }),
        built("WorkerStatsMenu", Scene, [] { return std::make_unique<WorkerStatsMenu>(); }),
        built("WorkConfirmOverlay", Overlay, [] { return std::make_unique<WorkConfirmOverlay>(); }),
        built("WorkFinishOverlay", Overlay, [] { return std::make_unique<WorkFinishOverlay>(); }),
        standIn("QuestFinishMenu", Scene),
        built("HeroSubclassOverlay", Overlay, [] { return std::make_unique<HeroSubclassOverlay>(); }),
        standIn("NewCrafterOverlay", Overlay),
        built("NewWorkerOverlay", Overlay, [] { return std::make_unique<NewWorkerOverlay>(); }),
        built("NewHeroConfirmOverlay", Overlay, [] { return std::make_unique<NewHeroConfirmOverlay>(); }),
        standIn("QuestMapMenu", Scene),
        standIn("QuestChestOverlay", Overlay),
        standIn("QuestProvisionOverlay", Overlay),
        standIn("BattleItemOverlay", Overlay),
        built("HeroEasyEquipMenu", Scene, [] { return std::make_unique<HeroEasyEquipMenu>(); }),
        built("HeroEasyEquipOverlay", Overlay, [] { return std::make_unique<HeroEasyEquipOverlay>(); }),
        standIn("OptionsOverlay", Overlay),
        built("IAPOverlay", Overlay, [] { return std::make_unique<IAPOverlay>(); }),
        standIn("QuestTeamOverlay", Overlay),
        standIn("QuestTempRewardMenu", Scene),
        standIn("QuestMapOverlay", Overlay),
        built("CancelSaleOverlay", Overlay, [] { return std::make_unique<CancelSaleOverlay>(); }),
        standIn("MeldOverlay", Overlay),
        standIn("AlphaIntro", Scene),
        built("BetaIntro", Scene, [] { return std::make_unique<BetaIntro>(); }),
        built("MainMenu", Scene, [] { return std::make_unique<MainMenu>(); }),
        built("ConfirmOverlay", Overlay, [] { return std::make_unique<ConfirmOverlay>(); }),
        standIn("ReloadGameScene", Scene),
        built("TrainingFinishOverlay", Overlay, [] { return std::make_unique<TrainingFinishOverlay>(); }),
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
