/*
 * Holds the table that ties each screen's name to its kind, its state and a factory, and feeds
 * that table to the scene library. The rows come from two small helpers, one for finished screens
 * and one for placeholders, so both sorts are looked up and registered in the same way. The lookup
 * and the registration both go through the one table, which is built on first use and stays
 * unchanged from then on. A name used to open a screen has to match its row exactly, since the
 * match is made by text and respects case.
 */
#include "game/screens/ScreenRegistry.h"

#include "engine/scene/SceneLibrary.h"
#include "game/legacy/startup/AlphaIntro.h"
#include "game/legacy/startup/BattleTest.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/StubScreen.h"
#include "game/screens/battle/BattleItemOverlay.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/screens/battle/BattleOverlay.h"
#include "game/screens/battle/SkillOverlay.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CraftFinishOverlay.h"
#include "game/screens/crafting/CrafterEasyLearnMenu.h"
#include "game/screens/crafting/CrafterEasyLearnOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CrafterStatsMenu.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/screens/crafting/NewCrafterOverlay.h"
#include "game/screens/crafting/RecipeConfirmOverlay.h"
#include "game/screens/crafting/RecipeOverlay.h"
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
#include "game/screens/online/OptionsOverlay.h"
#include "game/screens/online/ReloadGameScene.h"
#include "game/screens/quest/DailyQuestOverlay.h"
#include "game/screens/quests/QuestChestOverlay.h"
#include "game/screens/quests/QuestConfirmOverlay.h"
#include "game/screens/quests/QuestFinishMenu.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/quests/QuestMapOverlay.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestProvisionOverlay.h"
#include "game/screens/quests/QuestTeamOverlay.h"
#include "game/screens/quests/QuestTempRewardMenu.h"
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

// Short names for the two kinds, to keep the rows of the table on one line each.
constexpr ScreenKind Scene = ScreenKind::Scene;
constexpr ScreenKind Overlay = ScreenKind::Overlay;

// The row keeps the name as a bare pointer, so it has to outlive the table; the string literals
// used below do. The factory is kept as a function and makes a fresh screen at each call, so no
// screen object exists merely because its row does.
ScreenEntry built(const char* name, ScreenKind kind, ScreenEntry::Factory factory) {
    return {name, kind, ScreenState::Built, std::move(factory)};
}

// Makes a row whose factory yields the placeholder, which needs no class of its own for the
// missing screen. It still carries the real kind, so callers can open it as they will open the
// finished one.
ScreenEntry standIn(const char* name, ScreenKind kind) {
    // Worked out here so that the factory holds a plain bool. It decides what the placeholder
    // offers: true gives the small panel with "Close", false the full screen with "Back".
    const bool overlay = kind == ScreenKind::Overlay;
    return {name, kind, ScreenState::StandIn, [overlay] { return std::make_unique<StubScreen>(overlay); }};
}

} // namespace

// A screen that lands replaces its standIn row by a built one, in the same place.
const std::vector<ScreenEntry>& screenTable() {
    // A local static is built at the first call, so code running during start-up can ask for the
    // table without depending on the order in which globals are initialised. Being const, the
    // vector never reallocates afterwards, and references and pointers to its rows stay good for
    // the rest of the run. Keep each name to a single row: findScreen would see only the first of
    // two.
    static const std::vector<ScreenEntry> table = {
        built("HeroMenu", Scene, [] { return std::make_unique<HeroMenu>(); }),
        built("CrafterMenu", Scene, [] { return std::make_unique<CrafterMenu>(); }),
        built("WorkerMenu", Scene, [] { return std::make_unique<WorkerMenu>(); }),
        built("BattleMenu", Scene, [] { return std::make_unique<BattleMenu>(); }),
        built("SkillOverlay", Overlay, [] { return std::make_unique<SkillOverlay>(); }),
        built("BattleOverlay", Overlay, [] { return std::make_unique<BattleOverlay>(); }),
        built("BattleTest", Scene, [] { return std::make_unique<legacy::BattleTest>(); }),
        built("InventoryOverlay", Overlay, [] { return std::make_unique<InventoryOverlay>(); }),
        built("HeroStatsMenu", Scene, [] { return std::make_unique<HeroStatsMenu>(); }),
        built("HeroEquipOverlay", Overlay, [] { return std::make_unique<HeroEquipOverlay>(); }),
        built("HeroSkillsOverlay", Overlay, [] { return std::make_unique<HeroSkillsOverlay>(); }),
        built("CraftingMenu", Scene, [] { return std::make_unique<CraftingMenu>(); }),
        built("RecipeOverlay", Overlay, [] { return std::make_unique<RecipeOverlay>(); }),
        built("RecipeConfirmOverlay", Overlay, [] { return std::make_unique<RecipeConfirmOverlay>(); }),
        built("QuestMenu", Scene, [] { return std::make_unique<QuestMenu>(); }),
        built("CustomerOverlay", Overlay, [] { return std::make_unique<CustomerOverlay>(); }),
        built("DailyQuestOverlay", Overlay, [] { return std::make_unique<DailyQuestOverlay>(); }),
        built("WorkerQuestMenu", Scene, [] { return std::make_unique<WorkerQuestMenu>(); }),
        built("CraftConfirmOverlay", Overlay, [] { return std::make_unique<CraftConfirmOverlay>(); }),
        built("CrafterStatsMenu", Scene, [] { return std::make_unique<CrafterStatsMenu>(); }),
        built("QuestConfirmOverlay", Overlay, [] { return std::make_unique<QuestConfirmOverlay>(); }),
        built("CraftFinishOverlay", Overlay, [] { return std::make_unique<CraftFinishOverlay>(); }),
        built("CrafterEasyLearnMenu", Scene, [] { return std::make_unique<CrafterEasyLearnMenu>(); }),
        built("CrafterEasyLearnOverlay", Overlay, [] { return std::make_unique<CrafterEasyLearnOverlay>(); }),
        built("NewHeroMenu", Scene, [] { return std::make_unique<NewHeroMenu>(); }),
        built("WorkerStatsMenu", Scene, [] { return std::make_unique<WorkerStatsMenu>(); }),
        built("WorkConfirmOverlay", Overlay, [] { return std::make_unique<WorkConfirmOverlay>(); }),
        built("WorkFinishOverlay", Overlay, [] { return std::make_unique<WorkFinishOverlay>(); }),
        built("QuestFinishMenu", Scene, [] { return std::make_unique<QuestFinishMenu>(); }),
        built("HeroSubclassOverlay", Overlay, [] { return std::make_unique<HeroSubclassOverlay>(); }),
        built("NewCrafterOverlay", Overlay, [] { return std::make_unique<NewCrafterOverlay>(); }),
        built("NewWorkerOverlay", Overlay, [] { return std::make_unique<NewWorkerOverlay>(); }),
        built("NewHeroConfirmOverlay", Overlay, [] { return std::make_unique<NewHeroConfirmOverlay>(); }),
        built("QuestMapMenu", Scene, [] { return std::make_unique<QuestMapMenu>(); }),
        built("QuestChestOverlay", Overlay, [] { return std::make_unique<QuestChestOverlay>(); }),
        built("QuestProvisionOverlay", Overlay, [] { return std::make_unique<QuestProvisionOverlay>(); }),
        built("BattleItemOverlay", Overlay, [] { return std::make_unique<BattleItemOverlay>(); }),
        built("HeroEasyEquipMenu", Scene, [] { return std::make_unique<HeroEasyEquipMenu>(); }),
        built("HeroEasyEquipOverlay", Overlay, [] { return std::make_unique<HeroEasyEquipOverlay>(); }),
        built("OptionsOverlay", Overlay, [] { return std::make_unique<OptionsOverlay>(); }),
        built("IAPOverlay", Overlay, [] { return std::make_unique<IAPOverlay>(); }),
        built("QuestTeamOverlay", Overlay, [] { return std::make_unique<QuestTeamOverlay>(); }),
        built("QuestTempRewardMenu", Scene, [] { return std::make_unique<QuestTempRewardMenu>(); }),
        built("QuestMapOverlay", Overlay, [] { return std::make_unique<QuestMapOverlay>(); }),
        built("CancelSaleOverlay", Overlay, [] { return std::make_unique<CancelSaleOverlay>(); }),
        standIn("MeldOverlay", Overlay),
        // An earlier welcome, registered and never shown, like BattleTest.
        built("AlphaIntro", Scene, [] { return std::make_unique<legacy::AlphaIntro>(); }),
        built("BetaIntro", Scene, [] { return std::make_unique<BetaIntro>(); }),
        built("MainMenu", Scene, [] { return std::make_unique<MainMenu>(); }),
        built("ConfirmOverlay", Overlay, [] { return std::make_unique<ConfirmOverlay>(); }),
        built("ReloadGameScene", Scene, [] { return std::make_unique<ReloadGameScene>(); }),
        built("TrainingFinishOverlay", Overlay, [] { return std::make_unique<TrainingFinishOverlay>(); }),
    };
    return table;
}

// Walks the table from the top and compares by content, not by pointer, as one side is a
// string_view. The result points into the static table, so the caller may keep it but must not
// delete it. For example "MeldOverlay" gives a row whose state is StandIn, while "meldoverlay"
// gives null.
const ScreenEntry* findScreen(std::string_view name) {
    // The loop variable has to be a reference: the address of a copy would dangle as soon as the
    // function returned.
    for (const auto& entry : screenTable())
        if (entry.name == name) return &entry;
    // An unknown name is an ordinary answer here, not an error, so callers have to test for null
    // before they read the kind or the state.
    return nullptr;
}

// Hands over each name with its factory, not with a finished screen. The rows go in from top to
// bottom, which makes the table's order the order of registration. A screen has to have its row
// before this runs, as rows are the only source used here.
void registerScreens(engine::SceneLibrary& scenes) {
    for (const auto& entry : screenTable())
        scenes.registerScene(entry.name, entry.factory);
}

} // namespace game
