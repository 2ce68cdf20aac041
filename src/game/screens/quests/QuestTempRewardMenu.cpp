/*
 * Shows the rewards parked on the player in a RewardGrid and hands them over on "Collect". show
 * builds the screen in one layer from tempQuestRewards and tempQuestRegion, and hide drops the
 * grid and the layer. Going back leaves the parked rewards untouched, while a successful collect
 * clears them.
 */
#include "game/screens/quests/QuestTempRewardMenu.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr Spot TITLE{0.5f, 0.13f};
constexpr Spot SCRAP{0.84f, 0.12f};
constexpr Spot COLLECT{0.88f, 0.84f};

} // namespace

QuestTempRewardMenu::~QuestTempRewardMenu() = default;

void QuestTempRewardMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _done = false;
    showTopLayer(false);
    auto& p = player();
    _layer = d::newGroup(view().get());
    RewardGrid::drawBackground(*_layer, p.tempQuestRegion.value_or(quests::regionName(1)));
    auto shadow = label("Rewards", {TITLE.x + 0.004f, TITLE.y + 0.008f}, titleFont, 64, 0,
                        engine::TextAlign::Center, _layer.get());
    shadow->setFillColor(0, 0, 0, 1);
    auto title = label("Rewards", TITLE, titleFont, 64, 0, engine::TextAlign::Center, _layer.get());
    // The shadow and the title share one distance and one delay, so their offset holds during the
    // slide.
    RewardGrid::slideIn(shadow, W_, 250), RewardGrid::slideIn(title, W_, 250);
    _grid = std::make_unique<RewardGrid>(*_layer, p.tempQuestRewards.value_or(std::vector<ItemPtr>{}));
    NavButton::create("back", _layer.get(), onRelease([] {
                          quests::playMusic(Shell::current().sounds.backgroundMusic, 0);
                          openScreen("HeroMenu", {.effect = SceneEffect::SlideRight, .time = 150ms});
                      }));
    ConfirmButton::create(COLLECT.px(), COLLECT.py(), _layer.get(), onRelease([this] { collect(); }),
                          "Collect", 30);
    if (p.highestHeroLevel() >= RewardGrid::SCRAP_LEVEL) _grid->addScrapButton(SCRAP.px(), SCRAP.py());
    quests::playMusic(Shell::current().sounds.battleVictory, 0);
}

// Pays out once. The space check comes before _done is set, so a refused attempt can be repeated
// after more rewards are marked.
void QuestTempRewardMenu::collect() {
    if (_done || !_grid) return;
    playClick();
    auto& app = Shell::current();
    auto& p = player();
    if (!RewardGrid::fits(_grid->unmarked())) {
        if (app.errorMessage) app.errorMessage->showMessage("Inventory Full");
        return;
    }
    _done = true;
    const auto kept = _grid->unmarked();
    p.addGold(_grid->scrapTotal());
    p.addQuestRewards(kept);
    // What was marked is scrapped for its gold.
    std::vector<ItemPtr> scrapped;
    // Compares pointers, which works because the grid holds the same objects as the parked list.
    // With five parked and two marked, kept has three and scrapped two.
    for (const auto& item : p.tempQuestRewards.value_or(std::vector<ItemPtr>{}))
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) scrapped.push_back(item);
    p.countItems("destroyed", scrapped);
    if (app.title) app.title->updateGold();
    openScreen("MainMenu", {.time = 0ms});
    // Cleared last, since the list of scrapped items is built from the parked rewards.
    p.tempQuestRewards.reset();
    p.tempQuestRegion.reset();
}

void QuestTempRewardMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->hideMessage();
    // The grid refers to the layer's group, and the icons in the layer call into the grid, so both
    // go together.
    _grid.reset();
    if (_layer) _layer->removeSelf();
    _layer.reset();
}

} // namespace game
