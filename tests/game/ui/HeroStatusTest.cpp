/*
 * Checks the status widget on a hero's portrait: which state it takes from the hero's training and
 * the size of the roster, what a tap opens, and how it is rebuilt when training ends. Tests
 * prepare the hero and the clock first and then call HeroView::drawStatusImage, since the state is
 * chosen while the widget is built; later changes arrive through refresh, update or the hero's own
 * announcement. Scenes opened by a tap are replaced with RecordingScene, which writes into an
 * Opening shared with the test, so the arguments passed can be read afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/base/Layout.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/HeroStatus.h"
#include "game/views/CharacterDraw.h"
#include "game/views/HeroView.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using game::Hero;
using game::HeroStatus;
using game::HeroView;
using State = game::HeroStatus::State;
using Texts = std::vector<std::string>;
using gametest::shown;
using gametest::visibleTexts;

// Remembers the parameters of the last opening of the scene it stands for.
struct Opening {
    // Counts creations of the scene, so a test can tell one opening from none or from two.
    int count = 0;
    // Overwritten only by an opening that brings parameters; one without them leaves the earlier
    // ones in place.
    engine::Params params;
};

// The scene library owns the scene, so what it saw goes into an Opening that the test owns too and
// can read whatever happens to the scene.
class RecordingScene : public engine::Scene {
public:
    explicit RecordingScene(std::shared_ptr<Opening> opening) : _opening(std::move(opening)) {}
    void create(const engine::SceneEvent& e) override {
        ++_opening->count;
        if (e.params) _opening->params = *e.params;
    }

private:
    std::shared_ptr<Opening> _opening;
};

// Heroes of the running game, the first with its portrait on a layer above the screens.
class HeroStatusTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        // Past the first screen's fade, so scene changes are taken.
        rt->advance(500);
        layer = engine::display::newGroup(nullptr);
        hero = addHero("Tess");
        portrait = game::newGraphic(*hero, game::W_ / 2, game::H_ / 2, layer.get(), nullptr);
    }
    // The missing pictures are read first, while the game is still up.
    void TearDown() override {
        EXPECT_EQ(rt->core().missingImages(), std::vector<std::string>{});
        GameFixture::TearDown();
    }

    // The id is the roster size plus one, so the first hero gets 1 and the next 2. Ids stay
    // distinct as long as heroes are taken off only at the end of the list. The hero is also built
    // with the world, and the list shares ownership of it.
    std::shared_ptr<Hero> addHero(const std::string& heroName) {
        const int heroID = static_cast<int>(app->world.heroList.size()) + 1;
        auto h = std::make_shared<Hero>(Json{{"id", heroID}, {"name", heroName}, {"class", "Marauder"}},
                                        &app->world);
        app->world.heroList.push_back(h);
        return h;
    }

    // Must be called before the tap that opens the scene. Each creation makes a new
    // RecordingScene, but all of them write into the one Opening returned here, so count adds up
    // over them.
    std::shared_ptr<Opening> record(const std::string& sceneName) {
        auto opening = std::make_shared<Opening>();
        rt->core().scenes().registerScene(sceneName,
                                          [opening] { return std::make_unique<RecordingScene>(opening); });
        return opening;
    }

    // startTraining has to come first because it creates the training record whose end time is
    // then replaced. The end is set relative to now(), so train(90) leaves exactly 90 seconds,
    // whatever length the region would give.
    void train(int64_t secondsLeft) {
        hero->startTraining(Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
        hero->training->trainingCompleteTime = now() + secondsLeft;
    }

    // A drift of 0 is a plain tap on the touch area; other values move the finger sideways by that
    // many units before the release.
    void tapWidget(const HeroStatus& widget, float drift = 0) { pressDriftRelease(*widget.touchRect, drift); }

    engine::GroupPtr layer;
    std::shared_ptr<Hero> hero;
    // The hero's portrait, kept here as a screen keeps it.
    engine::GroupPtr portrait;
};

// Covers a missing portrait, a removed one and a missing hero. Each gives a null widget.
TEST_F(HeroStatusTest, NoLivePortraitNoWidget) {
    auto loner = std::make_shared<Hero>(Json{{"class", "Cleric"}});
    EXPECT_EQ(HeroView::drawStatusImage(loner, nullptr), nullptr);
    auto lonerPortrait = game::newGraphic(*loner, 100, 100, layer.get(), nullptr);
    lonerPortrait->removeSelf();
    EXPECT_EQ(HeroView::drawStatusImage(loner, lonerPortrait), nullptr);
    EXPECT_EQ(HeroView::drawStatusImage(nullptr, portrait), nullptr);
}

// The roster and the fixture are the owners dropped here, and hero() then being null shows that
// the widget does not keep its hero alive. The calls after it must cope with that and change
// nothing.
TEST_F(HeroStatusTest, AWidgetOutlivingItsHeroReadsNothing) {
    auto widget = HeroView::drawStatusImage(hero, portrait);
    ASSERT_TRUE(widget);
    app->world.heroList.clear();
    hero.reset();
    EXPECT_EQ(widget->hero(), nullptr);
    widget->refresh();
    widget->update();
    widget->trainingComplete();
    EXPECT_EQ(widget->state(), State::Ready) << "the last state stays";
}

// Training decides before the roster does: a training hero shows its countdown with three heroes,
// and an ended training shows Done even with one. Only an idle hero depends on the roster, with
// Ready at two heroes and Train at three.
TEST_F(HeroStatusTest, TheStateAtBuildFollowsTheHeroAndTheRoster) {
    struct Case {
        const char* what;
        // The size of the whole roster, Tess included.
        int heroes;
        int64_t trainingLeft; // < 0: none; a training that ended shows "Done"
        // Whether the clock runs past the end of the training before the widget is drawn.
        bool ended;
        State state;
        const char* image;
        Texts texts;
    };
    const Case cases[] = {
        {"two heroes, idle", 2, -1, false, State::Ready, HeroStatus::IDLE_IMAGE, {"Ready", "Tess", "1"}},
        {"three heroes, idle",
         3,
         -1,
         false,
         State::TrainingReady,
         HeroStatus::TRAIN_IMAGE,
         {"Train", "Tess", "1"}},
        {"training",
         3,
         95,
         false,
         State::Training,
         HeroStatus::TRAINING_IMAGE,
         {"Training", "Kuftal", "1", "1:35"}},
        {"ended while closed",
         1,
         5,
         true,
         State::TrainingComplete,
         HeroStatus::IDLE_IMAGE,
         {"Training", "Kuftal", "Done", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Heroes are dropped from the back, so Tess, who was added first, stays with id 1 through
        // all the cases.
        while (static_cast<int>(app->world.heroList.size()) > c.heroes)
            app->world.heroList.pop_back();
        while (static_cast<int>(app->world.heroList.size()) < c.heroes)
            addHero("Other");
        // The hero is shared by all cases, so the training of the previous one has to be cleared
        // before the next is set up.
        hero->training.reset();
        hero->isTraining = false;
        if (c.trainingLeft >= 0) train(c.trainingLeft);
        // One second more than the time left, as the last second still counts down: 5 becomes 6000
        // ms.
        if (c.ended) rt->advance(double(c.trainingLeft + 1) * 1000);

        auto widget = HeroView::drawStatusImage(hero, portrait);
        ASSERT_TRUE(widget);
        int widgets = 0;
        // The portrait is reused from case to case, so from the second case on this count shows
        // that drawing again replaced the older widget.
        for (const auto& child : portrait->children())
            widgets += std::dynamic_pointer_cast<HeroStatus>(child) != nullptr;
        EXPECT_EQ(widgets, 1) << "one widget per portrait";
        EXPECT_EQ(widget->parent(), portrait.get());
        EXPECT_EQ(widget->state(), c.state);
        EXPECT_EQ(widget->statusButtonImage, c.image);
        EXPECT_EQ(visibleTexts(*widget), c.texts);
        EXPECT_EQ(shown(widget->exclaim), c.state == State::TrainingComplete);
        // The hero's id is carried under both keys, and both are checked against a fallback of 0.
        EXPECT_EQ(widget->touchRect->getOr<int>("heroID", 0), 1);
        EXPECT_EQ(widget->touchRect->getOr<int>("id", 0), 1);
    }
}

// A refresh has to change the countdown in place: after 30 of the 90 seconds it reads 1:00, with
// the same button art and the same number of children. Another 61 seconds pass the end by one, and
// the same call then changes the state.
TEST_F(HeroStatusTest, TheCountdownBoxFitsItsTextAndRefreshesInPlace) {
    addHero("B"), addHero("C");
    train(90);
    auto widget = HeroView::drawStatusImage(hero, portrait);
    ASSERT_EQ(widget->state(), State::Training);
    EXPECT_EQ(widget->timeText->text(), "1:30");
    EXPECT_FLOAT_EQ(widget->textModal->width, widget->timeText->width + 5);
    EXPECT_FLOAT_EQ(widget->textModal->height, widget->timeText->height + 2);
    EXPECT_FALSE(widget->onCircleEvent);
    const auto art = widget->statusButton;
    const auto children = widget->numChildren();
    rt->advance(30000);
    widget->refresh();
    EXPECT_EQ(widget->timeText->text(), "1:00");
    EXPECT_EQ(widget->statusButton, art);
    EXPECT_EQ(widget->numChildren(), children);
    rt->advance(61000);
    widget->refresh();
    EXPECT_EQ(widget->state(), State::TrainingComplete);
}

TEST_F(HeroStatusTest, AnIdleHeroWithFewHeroesDoesNothingOnATap) {
    auto widget = HeroView::drawStatusImage(hero, portrait);
    ASSERT_EQ(widget->state(), State::Ready);
    const auto scene = harness->sceneName();
    EXPECT_EQ(harness->tapText("Ready"), "");
    // As long as the wait in which the Train button reaches its scene, so a change of scene would
    // show by now.
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), scene);
}

TEST_F(HeroStatusTest, TrainOpensTheTrainingChoice) {
    // Registered before the tap, so that QuestMenu opens as the recording scene.
    auto opening = record("QuestMenu");
    // Two more heroes make three, the roster size at which an idle hero offers training.
    addHero("B"), addHero("C");
    auto widget = HeroView::drawStatusImage(hero, portrait);
    ASSERT_EQ(widget->state(), State::TrainingReady);
    EXPECT_EQ(harness->tapText("Train"), "");
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
    EXPECT_FALSE(app->globalGroup->isVisible);
    ASSERT_EQ(opening->count, 1);
    const auto* args = game::argsIn<game::QuestMenuArgs>(opening->params);
    // argsIn gives null when the parameters are not of the requested type, so this has to hold
    // before the fields are read.
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->heroID, 1);
    EXPECT_TRUE(args->isTraining);
}

// Follows one training to its end: the clock passes it, the tap opens the results, and endTraining
// makes the same widget object rebuild itself.
TEST_F(HeroStatusTest, DoneOpensTheResultsAndEndingTheTrainingRebuildsTheWidget) {
    auto opening = record("TrainingFinishOverlay");
    train(2);
    rt->advance(3000);
    auto widget = HeroView::drawStatusImage(hero, portrait);
    ASSERT_EQ(widget->state(), State::TrainingComplete);
    // Keeps the record alive for the comparison below and for setting its experience.
    const auto training = hero->training;
    EXPECT_EQ(harness->tapText("Done"), "");
    rt->advance(100);
    ASSERT_EQ(opening->count, 1);
    const auto* args = game::argsIn<game::TrainingFinishOverlayArgs>(opening->params);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->heroID, 1);
    EXPECT_EQ(args->training, training);
    // The overlay receives the widget itself, which lets it take the mark away before the training
    // is ended.
    EXPECT_EQ(args->statusGroup, widget);

    // The results overlay's order: the mark goes, then the hero ends the training.
    widget->removeExclaim();
    EXPECT_FALSE(engine::isDisplayObject(widget->exclaim));
    EXPECT_FALSE(engine::isDisplayObject(widget->trainingModal));
    widget->refresh(); // a refresh in between must not trip over the removed parts
    // The experience is put on the record before endTraining, which then pays it out; 150 lifts
    // the hero from level 1 to 2.
    training->exp = 150;
    // The widget survives the rebuild but its parts do not, so the old touch area is held here to
    // see it removed.
    const auto oldButton = widget->touchRect;
    hero->endTraining();
    EXPECT_EQ(hero->level, 2);
    // The announcement builds the widget anew in its place.
    EXPECT_FALSE(widget->isRemoved());
    EXPECT_EQ(widget->parent(), portrait.get());
    EXPECT_TRUE(oldButton->isRemoved()) << "no part of the old widget is left";
    EXPECT_TRUE(engine::isDisplayObject(widget->exclaim));
    EXPECT_TRUE(engine::isDisplayObject(widget->trainingModal));
    // A single hero is in the roster, so the rebuilt widget goes to Ready and not to Train.
    EXPECT_EQ(widget->state(), State::Ready);
    EXPECT_EQ(widget->levelText->text(), "2");
    EXPECT_EQ(visibleTexts(*widget), (Texts{"Ready", "Tess", "2"}));
}

// The mark on an idle hero needs both conditions, a pending tutorial trigger and a manageList that
// is not empty. The four cases cover each combination, and only the last shows the mark.
TEST_F(HeroStatusTest, TheMarkShowsWhileTheManageTutorialIsDue) {
    struct Case {
        bool trigger;
        bool managed;
        bool mark;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, true}}) {
        // Hero and game are shared by the cases, so abilities and triggers are cleared at the
        // start of each.
        hero->manageList.clear();
        if (c.managed)
            hero->addAbility("Taunt"), hero->addAbility("Cleave"), hero->addAbility("Counter"),
                hero->addAbility("Battle Cry");
        // Confirms that the four abilities did fill manageList; otherwise the managed cases would
        // test nothing.
        ASSERT_EQ(hero->manageList.empty(), !c.managed);
        auto& triggers = app->world.Game->tutorialTriggers;
        triggers.clear();
        if (c.trigger) app->world.Game->addTutorialTrigger("Manage Tutorial");
        auto widget = HeroView::drawStatusImage(hero, portrait);
        ASSERT_EQ(widget->state(), State::Ready);
        EXPECT_EQ(shown(widget->exclaim), c.mark) << c.trigger << c.managed;
    }
}

// The equip action is handed over at drawing time, while setEquipStatus only decides whether it
// can be reached. False leaves the touch area off, so the tap does not count; true switches it on.
TEST_F(HeroStatusTest, TheEquipState) {
    int equipped = 0;
    auto widget = HeroView::drawStatusImage(hero, portrait, [&] { ++equipped; });
    widget->setEquipStatus(false);
    EXPECT_EQ(widget->state(), State::Equip);
    EXPECT_EQ(widget->statusButtonImage, HeroStatus::TRAINING_IMAGE);
    EXPECT_FALSE(shown(widget->statusText));
    EXPECT_FALSE(widget->touchRect->touchEnabled);
    tapWidget(*widget);
    EXPECT_EQ(equipped, 0);

    widget->setEquipStatus(true);
    EXPECT_EQ(widget->statusButtonImage, HeroStatus::IDLE_IMAGE);
    EXPECT_TRUE(widget->touchRect->touchEnabled);
    EXPECT_EQ(harness->tapText("Equip"), "");
    EXPECT_EQ(equipped, 1);
    EXPECT_FALSE(shown(widget->trainingModal));

    // A training hero keeps its training marks.
    train(600);
    hero->isTraining = true;
    // update first lets the widget take in the training, so that setEquipStatus finds the training
    // marks there to keep.
    widget->update();
    widget->setEquipStatus(true);
    EXPECT_TRUE(shown(widget->trainingModal));
    EXPECT_EQ(widget->regionText->text(), "Kuftal");
}

TEST_F(HeroStatusTest, ATapRunsTheActionAndASidewaysDriftCancelsIt) {
    auto widget = HeroView::drawStatusImage(hero, portrait);
    int taps = 0;
    widget->onCircleEvent = [&] { ++taps; };
    struct Case {
        float drift;
        int taps;
    };
    // The limit is the same to both sides: 39 units either way still runs the action, and 40 or
    // more does not.
    for (const Case& c : {Case{0, 1}, Case{39, 1}, Case{-39, 1}, Case{40, 0}, Case{-40, 0}, Case{120, 0}}) {
        taps = 0;
        tapWidget(*widget, c.drift);
        EXPECT_EQ(taps, c.taps) << c.drift;
    }
    // Drifting away and back does not arm it again.
    taps = 0;
    // tapWidget drifts one way only, so the way back is played by hand.
    const auto bounds = widget->touchRect->contentBounds();
    const float x = (bounds.xMin + bounds.xMax) / 2, y = (bounds.yMin + bounds.yMax) / 2;
    harness->press(x, y);
    harness->move(x + 40, y);
    harness->move(x, y);
    harness->release(x, y);
    EXPECT_EQ(taps, 0);
}

// A portrait drawn with its own touch listener shows the name and level, plus the word Training
// when the flag is set. The flag alone is enough; no training record exists here.
TEST_F(HeroStatusTest, ThePortrait) {
    struct Case {
        bool training;
        Texts texts;
    };
    for (const Case& c : {Case{false, {"Tess", "1"}}, Case{true, {"Tess", "1", "Training"}}}) {
        hero->isTraining = c.training;
        int touches = 0;
        // The local portrait hides the fixture's one of the same name.
        auto portrait = HeroView::newPortrait(
            *hero, 100, 100, layer.get(),
            [&](engine::TouchEvent& e) {
                if (e.phase == "ended") {
                    // The touched object carries both the hero's id and the id of 7 passed in as
                    // the last argument, under separate keys.
                    ++touches;
                    EXPECT_EQ(e.target->getOr<int>("heroID", 0), 1);
                    EXPECT_EQ(e.target->getOr<int>("id", 0), 7);
                }
                return true;
            },
            7);
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->parent(), layer.get());
        EXPECT_EQ(visibleTexts(*portrait), c.texts);
        harness->tapPoint(portrait->contentBounds().xMin + 44, portrait->contentBounds().yMin + 44);
        EXPECT_EQ(touches, 1);
        // Each case draws at the same spot, so the old portrait must go before the next one is
        // tapped.
        portrait->removeSelf();
    }
}

// The nickname is not simply the first word of the region, as Redoro Raredo gives Tuvale. An
// unknown region gives an empty optional, which value_or turns into the table's empty text.
TEST_F(HeroStatusTest, RegionNicknames) {
    struct Case {
        const char* region;
        const char* nickname; // "" for none
    };
    for (const Case& c :
         {Case{"Kuftal Cave", "Kuftal"}, Case{"Redoro Raredo", "Tuvale"}, Case{"Dunmor Lowlands", "Dunmor"},
          Case{"Aldur Highlands", "Aldur"}, Case{"Duskfell Den", "Duskfell"},
          Case{"Ironden Fortress", "Ironden"}, Case{"Bohyada Temple", "Bohyada"}, Case{"Nowhere", ""}}) {
        EXPECT_EQ(HeroStatus::regionNickname(c.region).value_or(""), c.nickname) << c.region;
    }
}

} // namespace
