#include "game/screens/ScreenRegistry.h"

#include "engine/scene/SceneLibrary.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/StubScreen.h"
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
        built("HeroMenu", Scene, [] { return std::make_unique<HeroMenu>(); }),
        standIn("CrafterMenu", Scene),
        standIn("WorkerMenu", Scene),
        standIn("BattleMenu", Scene),
        standIn("SkillOverlay", Overlay),
        standIn("BattleOverlay", Overlay),
        standIn("BattleTest", Scene),
        standIn("InventoryOverlay", Overlay),
        built("HeroStatsMenu", Scene, [] { return std::make_unique<HeroStatsMenu>(); }),
        built("HeroEquipOverlay", Overlay, [] { return std::make_unique<HeroEquipOverlay>(); }),
        built("HeroSkillsOverlay", Overlay, [] { return std::make_unique<HeroSkillsOverlay>(); }),
        standIn("CraftingMenu", Scene),
        standIn("RecipeOverlay", Overlay),
        standIn("RecipeConfirmOverlay", Overlay),
        standIn("QuestMenu", Scene),
        standIn("CustomerOverlay", Overlay),
        standIn("DailyQuestOverlay", Overlay),
        standIn("WorkerQuestMenu", Scene),
        standIn("CraftConfirmOverlay", Overlay),
        standIn("CrafterStatsMenu", Scene),
        standIn("QuestConfirmOverlay", Overlay),
        standIn("CraftFinishOverlay", Overlay),
        standIn("CrafterEasyLearnMenu", Scene),
        standIn("CrafterEasyLearnOverlay", Overlay),
        built("NewHeroMenu", Scene, [] { return std::make_unique<NewHeroMenu>(); }),
        standIn("WorkerStatsMenu", Scene),
        standIn("WorkConfirmOverlay", Overlay),
        standIn("WorkFinishOverlay", Overlay),
        standIn("QuestFinishMenu", Scene),
        built("HeroSubclassOverlay", Overlay, [] { return std::make_unique<HeroSubclassOverlay>(); }),
        standIn("NewCrafterOverlay", Overlay),
        standIn("NewWorkerOverlay", Overlay),
        built("NewHeroConfirmOverlay", Overlay, [] { return std::make_unique<NewHeroConfirmOverlay>(); }),
        standIn("QuestMapMenu", Scene),
        standIn("QuestChestOverlay", Overlay),
        standIn("QuestProvisionOverlay", Overlay),
        standIn("BattleItemOverlay", Overlay),
        built("HeroEasyEquipMenu", Scene, [] { return std::make_unique<HeroEasyEquipMenu>(); }),
        built("HeroEasyEquipOverlay", Overlay, [] { return std::make_unique<HeroEasyEquipOverlay>(); }),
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
