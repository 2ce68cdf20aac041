/*
 * Lets the player pick a tier and zone of one region and pays for the quest or a hero's training.
 * show settles region, trainee and level from the arguments, builds the widgets and then
 * preselects. Each choice runs through selectTier, which sets _record and refreshes title, cost,
 * boss and Go button from it. go relies on that: it charges _record's gold without testing the
 * purse again, since the button is enabled only for a payable choice. hide clears the view, and
 * show builds it anew.
 */
#include "game/screens/quests/QuestConfirmOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/QuestMap.h"
#include "game/base/UIData.h"
#include "game/content/TrainingData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr float BACKDROP_ALPHA = 0.6f;
constexpr Spot CENTRE{0.5f, 0.52f};
constexpr Extent PANEL_SIZE{0.9f, 0.74f};
constexpr Spot TITLE{0.5f, 0.24f};
constexpr Extent TITLE_PLATE{0.5f, 0.1f};
constexpr float TITLE_SIZE = 30;
constexpr Spot DIFFICULTY{0.08f, 0.36f};
constexpr Spot COST{0.08f, 0.45f};
constexpr float INFO_SIZE = 22;
constexpr float ICON = 22;
constexpr float TIER_Y = 0.62f;
constexpr float TIER_X0 = 0.13f, TIER_DX = 0.09f;
constexpr float TIER_SIZE = 50;
constexpr Spot BOSS{0.72f, 0.52f};
constexpr float BOSS_SIZE = 110, BOSS_GROWTH = 0.08f; // larger for higher tiers
constexpr Spot ZONE{0.22f, 0.78f};
constexpr Spot GO{0.84f, 0.7f};
constexpr engine::Color GREY{0.6f, 0.6f, 0.6f, 1};
constexpr engine::Color DARK{0, 0, 0, 0.6f};
constexpr const char* COST_PREFIX = "Cost -       ";

// The zone button's labels of the regions with a second zone.
const char* zoneLabel(const std::string& region, int zone) {
    if (region == "Kuftal Cave") return zone == 1 ? "Caves" : "Mines";
    if (region == "Dunmor Lowlands") return zone == 1 ? "Lowlands" : "Wetlands";
    if (region == "Aldur Highlands") return zone == 1 ? "Highlands" : "Plateau";
    // A null result is how show learns that a region has no second zone, and so needs no zone
    // button.
    return nullptr;
}

// The boss shown for each tier, zone 1 then zone 2.
const std::vector<std::string>& bosses(const std::string& region) {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"Kuftal Cave",
         {"Forest Spider", "Serket", "Noxian", "Arachne", "Arachne", "Cave Bat", "Helinsk", "Sanguir",
          "Vampyr", "Vampyr"}},
        {"Redoro Raredo", {"Tuvale Viper", "Basamus", "Hydrus", "Naga", "Naga"}},
        {"Dunmor Lowlands",
         {"Wild Boar", "Hogger", "Barrus", "Barroth", "Barroth", "Carrion Crow", "Cornix", "Kutkh", "Valravn",
          "Valravn"}},
        {"Aldur Highlands",
         {"Timber Wolf", "Amarok", "Skol", "Fenrir", "Fenrir", "Sparrow Hawk", "Roc", "Garuda", "Coronis",
          "Coronis"}},
        {"Duskfell Den", {"Brown Bear", "Akura", "Kuma", "Umbra", "Umbra"}},
        {"Ironden Fortress",
         {"Ursa Footman", "Bardok", "Chief Ungur", "Warlord Callisto", "Warlord Callisto"}},
        {"Bohyada Temple",
         {"Corvik Priest", "Herald Ibis", "Prophet Zirix", "Highpriest Anzu", "Highpriest Anzu"}},
    };
    static const std::vector<std::string> none;
    const auto it = table.find(region);
    // A region missing from the table gives an empty list, and selectTier then draws no boss.
    return it == table.end() ? none : it->second;
}

// Zone 2's entries follow zone 1's in the name lists, so its index starts QUEST_TIERS further on.
int offsetOf(int zone) {
    return zone == 2 ? QUEST_TIERS : 0;
}

} // namespace

QuestConfirmOverlay::~QuestConfirmOverlay() = default;

void QuestConfirmOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _args = screenArgs<Args>(e);
    _zone = 1, _tier = 1, _gone = false;
    // Region 1 is the fallback; a quest argument whose region has a number wins over questNum.
    _regionNum = _args.questNum ? quests::validRegion(*_args.questNum) : 1;
    if (_args.quest)
        if (auto n = quests::regionNumber(_args.quest->region)) _regionNum = *n;
    _region = quests::regionName(_regionNum);
    _record = quests::tierRecord(_regionNum, 1);
    // An ID that finds no hero turns training off. The screen then acts as for a party quest, and
    // the level is the team's best, at least 1.
    const Hero* trainee = _args.isTraining ? world().hero(_args.heroID) : nullptr;
    if (_args.isTraining && !trainee) _args.isTraining = false;
    _teamLevel = trainee ? trainee->level : std::max(1, quests::bestLevel(_args.currentTeam));
    const bool tutorial = _args.tutorialID.has_value();

    shade(BACKDROP_ALPHA,
          tutorial ? TouchFunction([](engine::TouchEvent&) { return true; }) : TouchFunction{});
    auto frame =
        d::newImageRect(view().get(), "UI/UI Overlay_" + _region + ".png", PANEL_SIZE.px(), PANEL_SIZE.py());
    frame->x = CENTRE.px(), frame->y = CENTRE.py();
    frame->addTouchListener([](engine::TouchEvent&) { return true; });
    frame->xScale = 0.01f;
    quests::tweenTo(frame, {.xScale = 1, .time = 200});

    _info = d::newGroup(view().get());
    panel(TITLE, TITLE_PLATE, DARK, 6, _info.get());
    _title = label(_record ? _record->name : _region, TITLE, titleFont, TITLE_SIZE, 0,
                   engine::TextAlign::Center, _info.get());
    _difficulty = label("", DIFFICULTY, textFont, INFO_SIZE, 0, engine::TextAlign::Left, _info.get());
    _cost = label("", COST, textFont, INFO_SIZE, 0, engine::TextAlign::Left, _info.get());
    for (const auto& t : {_difficulty, _cost})
        t->anchorX = 0;
    // The coin stands in the blanks after the dash, as large as they leave room for.
    auto dash = d::newText(nullptr, "Cost -", 0, 0, textFont, INFO_SIZE);
    auto blanks = d::newText(nullptr, COST_PREFIX, 0, 0, textFont, INFO_SIZE);
    const float room = blanks->width - dash->width;
    // Only measured: left on the stage they would show in the corner of every later screen.
    dash->removeSelf(), blanks->removeSelf();
    // The coin leaves 4 of the gap free but stays between 11 and 22: a gap of 20 gives 16, one of
    // 30 gives 22 and one of 8 gives 11.
    const float coinSize = std::min(ICON, std::max(room - 4, ICON / 2));
    _coin = d::newImageRect(_info.get(), "UI/Coin.png", coinSize, coinSize);
    _coin->x = COST.px() + dash->width + room / 2, _coin->y = COST.py();
    _key = d::newImageRect(_info.get(), "UI/Key_Icon.png", ICON, ICON);
    _key->y = COST.py();
    _keyText = label("", COST, numberFont, INFO_SIZE, 0, engine::TextAlign::Left, _info.get());
    _keyText->anchorX = 0;
    _key->isVisible = false, _keyText->isVisible = false;
    _boss.reset();
    if (!tutorial && zoneLabel(_region, 1))
        _zoneButton = button(
            ZONE, zoneLabel(_region, 1), [this] { playClick(), switchZone(true); }, "", 26, _info.get());
    _tiers.clear();
    for (int t = 1; t <= QUEST_TIERS; ++t) {
        auto pic = d::newImageRect(_info.get(), std::string("UI/Difficulty_") + TIER_NAMES[t - 1] + ".png",
                                   TIER_SIZE, TIER_SIZE);
        pic->x = (TIER_X0 + TIER_DX * float(t - 1)) * W_, pic->y = TIER_Y * H_;
        const QuestRow* row = quests::tierRecord(_regionNum, t, 1);
        // A grey tier still takes taps; selectTier then hides its name, shows the level it needs
        // and disables Go.
        if (!row || _teamLevel < row->levelReq) pic->setFillColor(GREY);
        pic->addTouchListener([this, t](engine::TouchEvent& ev) {
            if (ev.phase == "ended") playClick(), selectTier(t);
            return true;
        });
        _tiers.push_back(pic);
    }
    _selector = d::newRect(_info.get(), _tiers[0]->x, _tiers[0]->y, TIER_SIZE + 6, TIER_SIZE + 6);
    _selector->hasFill = false;
    _selector->strokeWidth = 3;
    _selector->setStrokeColor(fontColor);
    // Go is parented to the view, so it does not fade in with _info. Like the tier pictures and
    // the selector, it must exist before the first selectTier, which enables or disables it.
    _go = ConfirmButton::create(GO.px(), GO.py(), view().get(), onRelease([this] { go(); }), "Go", 50);
    // The content starts to fade in after 200 ms, when the frame has opened to its full width.
    _info->alpha = 0;
    quests::tweenTo(_info, {.alpha = 1, .time = 200, .delay = 200});
    _title->y = TITLE.py() - 40;
    quests::tweenTo(_title, {.y = TITLE.py(), .time = 300});
    selectTier(1);

    if (tutorial) {
        showTopLayer(false);
        _hand = std::make_unique<TutorialHand>(GO.px(), GO.py(), *view());
        _hand->tapHint();
    }
    // Preselection: a find's quest, else the last one chosen (its zone only in its own region).
    if (_args.matFind) {
        // The zone is switched first because the tier is worked out from it: with five tiers to a
        // zone, a name at index 7 in zone 2 gives 7 + 1 - 5 = tier 3. switchZone gets false
        // because selectTier follows anyway. A name not in the list leaves tier 1.
        if (_args.matFind->zone == 2 && zoneLabel(_region, 2)) switchZone(false);
        const auto& names = nameTable(_region);
        int tier = 1;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == _args.matFind->name) tier = int(i) + 1 - offsetOf(_zone);
        selectTier(quests::validTier(tier));
    } else {
        int region = player().lastQuest.region, tier = player().lastQuest.tier,
            zone = player().lastQuest.zone;
        // Training recalls the hero's own last choice in place of the player's. The tier carries
        // over even from another region.
        if (trainee)
            region = trainee->lastQuest.region, tier = trainee->lastQuest.tier,
            zone = trainee->lastQuest.zone;
        if (quests::validZone(zone) != 1 && _zoneButton && quests::validRegion(region) == _regionNum)
            switchZone(false);
        selectTier(quests::validTier(tier));
    }
}

// The hand goes first, through its own removeSelf; then the last child is removed until none is
// left, so the next show starts from an empty view.
void QuestConfirmOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (_hand) _hand->removeSelf();
    _hand.reset();
    while (view()->numChildren() > 0)
        view()->children().back()->removeSelf();
    if (auto* menu = dynamic_cast<QuestMenu*>(e.parent)) menu->showTitle();
}

// A missing record counts as out of reach, so code behind a true result may use _record without a
// test.
bool QuestConfirmOverlay::withinReach() const {
    return _record && _record->levelReq <= _teamLevel;
}

// Makes the tier, in the current _zone, the choice and redraws what depends on it. The tier must
// lie in 1 to QUEST_TIERS, as it indexes _tiers and the name and price tables.
void QuestConfirmOverlay::selectTier(int tier) {
    namespace d = engine::display;
    _tier = tier;
    _record = quests::tierRecord(_regionNum, tier, _zone);
    const auto& names = bosses(_region);
    // With five tiers to a zone, zone 2 and tier 3 give 3 - 1 + 5 = 7, which in Kuftal Cave is
    // Sanguir.
    const std::size_t place = std::size_t(tier - 1 + offsetOf(_zone));
    if (_boss) _boss->removeSelf();
    _boss.reset();
    if (place < names.size()) {
        // Tier 1 is drawn at 110, tier 5 at 110 * 1.32 = 145.2.
        const float size = BOSS_SIZE * (1 + BOSS_GROWTH * float(tier - 1));
        _boss = d::newImageRect(_info.get(), "Enemies/" + names[place] + ".png", size, size);
        _boss->x = BOSS.px(), _boss->y = BOSS.py();
    }
    _selector->x = _tiers[std::size_t(tier - 1)]->x;

    const bool inReach = withinReach();
    // Null outside training, and in training when the record has no ground; the latter hides the
    // price and keeps Go disabled.
    const TrainingRow* ground =
        _args.isTraining && _record ? findTraining(_record->region, _record->name) : nullptr;
    const int keys = _args.isTraining ? 0 : KEY_PRICE[tier - 1];
    const int levelReq = _record ? _record->levelReq : 0;
    if (inReach) {
        _title->setText(_record->name);
        std::string line = "Lv " + std::to_string(levelReq) + " - ";
        if (!_args.isTraining)
            line += TIER_NAMES[tier - 1];
        else if (ground && ground->time)
            line += "Training - " + std::to_string(int(*ground->time)) + " Mins";
        else
            line += "No Training"; // a fifth tier has no ground
        _difficulty->setText(line);
        const bool priced = !_args.isTraining || ground;
        _cost->setText(priced ? COST_PREFIX + std::to_string(_record->gold) : "");
        _coin->isVisible = priced;
        const bool showKeys = keys > 0;
        _key->isVisible = showKeys, _keyText->isVisible = showKeys;
        if (showKeys) {
            // The key follows the cost, whose width varies with its digits, so this is measured
            // after the new text is set.
            const float right = COST.px() + _cost->width + 14;
            _key->x = right + ICON / 2;
            _keyText->setText(std::to_string(keys));
            _keyText->x = right + ICON + 4;
        }
        if (_boss) _boss->setFillColor(1, 1, 1, 1);
    } else {
        _title->setText("???");
        _difficulty->setText(TIER_NAMES[tier - 1]);
        _cost->setText("Requires Level " + std::to_string(levelReq));
        _coin->isVisible = false, _key->isVisible = false, _keyText->isVisible = false;
        // A black fill leaves just the boss's silhouette while the tier is out of reach.
        if (_boss) _boss->setFillColor(0, 0, 0, 1);
    }
    // Both kinds need the level and the gold. Training also needs a ground; a quest needs the keys
    // and a team that is not empty.
    bool payable = inReach && _record && player().gold >= _record->gold;
    if (_args.isTraining)
        payable = payable && ground;
    else
        payable = payable && player().key >= keys && !_args.currentTeam.empty();
    if (payable) {
        _go->enable();
    } else {
        _go->disable();
    }
}

// With false, _record, the boss and the cost still belong to the old zone, so the caller must call
// selectTier next.
void QuestConfirmOverlay::switchZone(bool selectAgain) {
    _zone = _zone == 1 ? 2 : 1;
    if (_zoneButton) _zoneButton->changeText(zoneLabel(_region, _zone));
    if (selectAgain) selectTier(_tier);
}

// _gone lets one press through, so a second release during the screen change does not pay twice.
void QuestConfirmOverlay::go() {
    if (_gone || !_record || !_go->isEnabled()) return;
    _gone = true;
    if (_hand) _hand->removeSelf();
    _hand.reset();
    if (_args.tutorialID) engine::Core::get().transitions().cancelAll();
    playClick();
    auto& app = Shell::current();
    auto& p = player();
    const int region = _args.questNum ? _regionNum : 1; // the first quest's tutorial names no region
    if (!_args.isTraining) {
        quests::playMusic(app.sounds.questMusic, -1);
        p.removeGold(_record->gold);
        p.removeKey(KEY_PRICE[_tier - 1]);
        app.world.currentQuest =
            std::make_shared<QuestMap>(_record->region, _record->name, _args.currentTeam, &app.world);
        // Kept for the preselection at the next show; training keeps its own on the hero.
        p.lastQuest = {region, _tier, _zone};
        if (app.title) app.title->updateGold();
        showTopLayer(false);
        openScreen("QuestMapMenu", {.time = 150ms}, QuestMapMenu::Args{true});
        return;
    }
    // The hero is looked up again by ID before any payment, so if none is found no gold is taken.
    Hero* hero = world().hero(_args.heroID);
    if (!hero) return;
    p.removeGold(_record->gold);
    hero->startTraining(engine::Json{{"region", _record->region}, {"name", _record->name}});
    if (app.title) app.title->updateGold();
    hero->lastQuest = {region, _tier, _zone};
    openScreen("HeroMenu", {.time = 0ms});
    showTopLayer(true);
}

} // namespace game
