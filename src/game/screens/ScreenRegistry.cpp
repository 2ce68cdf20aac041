#include "game/screens/ScreenRegistry.h"

#include "engine/scene/SceneLibrary.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/StubScreen.h"
#include "game/screens/online/BetaIntro.h"
#include "game/screens/shop/MainMenu.h"

namespace game {

const std::vector<std::string>& registeredScreenNames() {
    static const std::vector<std::string> names = {
        "HeroMenu",           "CrafterMenu",          "WorkerMenu",          "BattleMenu",
        "SkillOverlay",       "BattleOverlay",        "BattleTest",          "InventoryOverlay",
        "HeroStatsMenu",      "HeroEquipOverlay",     "HeroSkillsOverlay",   "CraftingMenu",
        "RecipeOverlay",      "RecipeConfirmOverlay", "QuestMenu",           "CustomerOverlay",
        "DailyQuestOverlay",  "WorkerQuestMenu",      "CraftConfirmOverlay", "CrafterStatsMenu",
        "QuestConfirmOverlay", "CraftFinishOverlay",  "CrafterEasyLearnMenu", "CrafterEasyLearnOverlay",
        "NewHeroMenu",        "WorkerStatsMenu",      "WorkConfirmOverlay",  "WorkFinishOverlay",
        "QuestFinishMenu",    "HeroSubclassOverlay",  "NewCrafterOverlay",   "NewWorkerOverlay",
        "NewHeroConfirmOverlay", "QuestMapMenu",      "QuestChestOverlay",   "QuestProvisionOverlay",
        "BattleItemOverlay",  "HeroEasyEquipMenu",    "HeroEasyEquipOverlay", "OptionsOverlay",
        "IAPOverlay",         "QuestTeamOverlay",     "QuestTempRewardMenu", "QuestMapOverlay",
        "CancelSaleOverlay",  "MeldOverlay",          "AlphaIntro",          "BetaIntro"};
    return names;
}

void registerScreens(engine::SceneLibrary& scenes) {
    for (const auto& name : registeredScreenNames()) {
        bool overlay = name.size() > 7 && name.compare(name.size() - 7, 7, "Overlay") == 0;
        scenes.registerScene(name, [overlay] { return std::make_unique<StubScreen>(overlay); });
    }
    scenes.registerScene("BetaIntro", [] { return std::make_unique<BetaIntro>(); });
    // Made on their first request.
    scenes.registerScene("MainMenu", [] { return std::make_unique<MainMenu>(); });
    scenes.registerScene("ConfirmOverlay", [] { return std::make_unique<ConfirmOverlay>(); });
    scenes.registerScene("ReloadGameScene", [] { return std::make_unique<StubScreen>(false); });
    scenes.registerScene("TrainingFinishOverlay", [] { return std::make_unique<StubScreen>(true); });
}

} // namespace game
