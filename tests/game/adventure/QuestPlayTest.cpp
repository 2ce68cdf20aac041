/*
 * Plays whole quests with the AI on both sides and checks what each run leaves in the world, the
 * player and the heroes. The first test hires a team for every quest in the quest data, lets
 * play() move, fight and collect or park the rewards, and then compares the world with values
 * noted before the run. The second plays the same seeded run twice, once saved and rebuilt after
 * each move, and compares the two ends. Both depend on the global random generator, so it is
 * seeded before the heroes or the map are made. Quest, world and test share the same hero objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/content/QuestData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"

namespace {

using engine::Json;
using engine::Random;
using game::QuestMap;
using game::QuestPoint;

constexpr int COMMAND_BOUND = 4000; // a battle that runs longer is stuck
const char* const CLASSES[] = {"Marauder", "Cleric", "Shaman", "Stalker", "Dark Knight"};

// What play() reports back. An early return, such as no legal node or a battle that never ends,
// leaves both won and lost false, which the caller catches by expecting the two to differ.
struct Outcome {
    bool won = false;
    bool lost = false;
    int battles = 0;
    int chests = 0;
    bool parked = false;
};

// Whole quests played as the screens play them, the AI steering heroes and enemies alike, on a
// world of the model; the results screen's part (Player::addQuestRewards) pays through that world.
class QuestPlayTest : public testing::Test {
protected:
    void SetUp() override { world().firstQuest = false; }
    game::World& world() { return w.world; }

    // Ids continue from the size of the hero list, so the hero with id n sits at index n - 1, and
    // the tests look heroes up that way. Consecutive class indices give the three members
    // different classes: seed 4 takes indices 4, 0 and 1, a Dark Knight, a Marauder and a Cleric.
    std::vector<int> hireTeam(int level, std::uint64_t seed) {
        std::vector<int> ids;
        for (int member = 0; member < 3; ++member) {
            const int id = int(world().heroList.size()) + 1;
            const char* className = CLASSES[(seed + member) % 5];
            world().heroList.push_back(
                std::make_shared<game::Hero>(Json{{"id", id},
                                                  {"name", "Hero" + std::to_string(id)},
                                                  {"class", className},
                                                  {"level", level}},
                                             &world()));
            ids.push_back(id);
        }
        return ids;
    }

    // Stands in for good equipment, so the later tiers are won too.
    static void equipWell(game::Hero& hero) {
        // hp is copied after maxHP has grown, so the hero starts full. Call this before the
        // QuestMap is built: the run puts stats back to their starting values when it resets its
        // heroes, so a later boost would not last.
        hero.maxHP *= 6;
        hero.hp = hero.maxHP;
        hero.atk *= 4;
        hero.matk *= 4;
        hero.def *= 3;
        hero.mdef *= 3;
    }

    // One battle to its end. False when it would not end.
    static bool fight(const std::shared_ptr<game::Combat>& battle) {
        int commands = 0;
        // 4000 commands may be given; the pass after that gives up. A stunned character is never
        // offered to the AI, and its turn still has to be ended or the loop would stay on it.
        while (!battle->isOver()) {
            if (++commands > COMMAND_BOUND) return false;
            if (battle->getTurnChar()->checkForStatus("Stun")) {
                battle->endTurn();
            } else if (!battle->aiDecision()) {
                // Nothing usable this turn: the screen would pass it.
                battle->endTurn();
            }
        }
        return true;
    }

    // The quest from its start to its end; the results are collected as the results screen does.
    Outcome play(const std::string& region, const std::string& name, const std::vector<int>& team) {
        Outcome outcome;
        auto quest = std::make_shared<QuestMap>(region, name, team, &world());
        // The world holds the run as in play, and the local pointer holds it too. A defeat clears
        // currentQuest, so without the local one the flags and heroes could not be read
        // afterwards.
        world().currentQuest = quest;
        while (!quest->questComplete && !quest->questLost) {
            // A legal node, any of them.
            std::vector<QuestPoint*> legal;
            for (const auto& points : quest->pointArray)
                for (const auto& point : points)
                    if (quest->checkPlayerMove(*point)) legal.push_back(point.get());
            EXPECT_FALSE(legal.empty()) << "stuck at row " << quest->currStage;
            if (legal.empty()) return outcome;
            // The draw is 1-based and includes both ends, hence the - 1. It comes from the game's
            // seeded generator, so the seed fixes the route as well as the battles.
            QuestPoint* next = legal[std::size_t(Random::between(1, double(legal.size()))) - 1];
            EXPECT_TRUE(quest->moveToNewPoint(*next));
            EXPECT_EQ(quest->currStage, next->row);
            // Moving onto a chest node fills chestRewards but starts no battle; startCombat() does
            // that once the chest has been seen. On other nodes the move itself builds the battle.
            if (quest->currPointType == "Chest") {
                ++outcome.chests;
                EXPECT_GE(quest->chestRewards.size(), 2u);
                EXPECT_LE(quest->chestRewards.size(), 4u);
                quest->startCombat();
            }
            const auto battle = quest->combat; // held as the battle screen holds it
            EXPECT_TRUE(battle) << "every node gives a battle";
            if (!battle) return outcome;
            ++outcome.battles;
            EXPECT_TRUE(fight(battle)) << "battle at row " << quest->currStage << " never ended";
            if (!battle->isOver()) return outcome;
            // A won battle must be gone from the quest by now, while a lost one stays for the
            // defeat screen. Only a battle still held by a quest that is not lost fails here.
            EXPECT_FALSE(quest->combat && !quest->questLost) << "the ended battle was dropped";
        }

        if (quest->questLost) {
            outcome.lost = true;
            EXPECT_EQ(world().currentQuest, nullptr);
            quest->resetHeroes(); // the defeat screen's Return
            return outcome;
        }

        outcome.won = true;
        EXPECT_EQ(quest->currStage, quest->stages + 1);
        EXPECT_EQ(world().currentQuest, quest);
        EXPECT_GT(quest->rewardExp, 0);
        EXPECT_FALSE(quest->rewardList.empty()) << "a victory always pays enemy drops";
        game::Player& player = w.player();
        // The rewards are parked as a whole when the stacks already held plus the new ones exceed
        // the space. With 10 held, 3 new and room for 12, nothing goes in and all of them wait
        // with their region.
        if (player.getInventoryTotal() + player.getNumOfNewRewards(quest->rewardList) >
            player.inventorySize) {
            EXPECT_TRUE(player.addTempQuestRewards(quest->rewardList));
            player.tempQuestRegion = quest->region;
            outcome.parked = true;
        } else {
            player.addQuestRewards(quest->rewardList);
            for (const auto& reward : quest->rewardList) {
                if (const auto* material = dynamic_cast<const game::Material*>(reward.get())) {
                    // Compared with at least, because the player may have held some of the
                    // material before. The cap bounds the expected amount, as a drop larger than
                    // one full stack could not be found whole.
                    EXPECT_GE(player.getAmount(material->name),
                              std::min(material->amount, int(game::Inventory::MATERIAL_CAP)))
                        << material->name << " reached the inventory";
                }
            }
        }
        quest->resetHeroes();
        // rewardExp is already one hero's share, so each hero gets all of it. It is added after
        // the reset, when the changes of the run are off the hero.
        for (const auto& hero : quest->questHeroes)
            hero->addExperience(quest->rewardExp);
        // A victory leaves the run current until its results are collected, so it is cleared here.
        // A defeat has already done this itself.
        world().currentQuest.reset();
        return outcome;
    }

    gametest::ModelWorld w;
};

TEST_F(QuestPlayTest, EveryQuestOfEveryRegionPlaysToVictoryOrDefeat) {
    int won = 0, lost = 0, parked = 0, chests = 0;
    // One number per quest drives the variation: seed % 2 fills the inventory, seed % 3 picks
    // strong or plain heroes and the extra levels, and seed % 5 shifts the classes. Seed 4 is a
    // full inventory with strong heroes one level up.
    std::uint64_t seed = 0;
    for (const auto& [region, quests] : game::questData()) {
        for (const auto& [name, row] : quests) {
            ++seed;
            SCOPED_TRACE(region + " / " + name + " seed " + std::to_string(seed));
            Random::seed(seed);
            // Every other run starts with a full inventory, so its rewards are parked.
            game::Player& player = w.player();
            const bool full = seed % 2 == 0;
            const int spaceBefore = player.inventorySize;
            // One slot fewer than is in use, so even rewards that need no new stack do not fit.
            // With an empty inventory the size stays at 0 and one new stack is enough to park
            // them.
            if (full) player.inventorySize = std::max(0, player.getInventoryTotal() - 1);
            // At least level 1, then 0 to 2 levels above the requirement, at most 30: a
            // requirement of 29 with seed 5 gives 31, cut to 30.
            const auto team = hireTeam(std::min(30, std::max(row.levelReq, 1) + int(seed % 3)), seed);
            // Two runs in three with strong heroes, so every tier has its victories and its defeats.
            if (seed % 3 != 0) {
                for (int id : team)
                    equipWell(*world().heroList[std::size_t(id) - 1]);
            }
            const int gold = int(player.gold);
            const int materialStacks = int(player.materialList.size());

            const Outcome outcome = play(region, name, team);
            EXPECT_NE(outcome.won, outcome.lost) << "each run ends once, in victory or in defeat";
            EXPECT_GE(outcome.battles, 1);
            for (int id : team) {
                const auto& hero = *world().heroList[std::size_t(id) - 1];
                EXPECT_FALSE(hero.onQuest);
                EXPECT_EQ(hero.hp, hero.maxHP);
                EXPECT_TRUE(hero.statusList.empty());
                EXPECT_TRUE(hero.buffList.empty());
            }
            if (outcome.won) {
                ++won;
                if (full) {
                    EXPECT_TRUE(outcome.parked);
                    ASSERT_TRUE(player.tempQuestRewards.has_value());
                    EXPECT_FALSE(player.tempQuestRewards->empty());
                    EXPECT_EQ(player.tempQuestRegion, region);
                    EXPECT_EQ(int(player.materialList.size()), materialStacks)
                        << "nothing reached the inventory";
                    ++parked;
                    // The parked-rewards screen collects them before the next quest.
                    player.addQuestRewards(*player.tempQuestRewards);
                    // Both parked fields are cleared, because the next run has room and expects to
                    // find nothing parked.
                    player.tempQuestRewards.reset();
                    player.tempQuestRegion.reset();
                } else {
                    EXPECT_FALSE(outcome.parked);
                    EXPECT_FALSE(player.tempQuestRewards.has_value());
                }
            } else {
                ++lost;
                EXPECT_EQ(int(player.gold), gold) << "a defeat pays nothing";
                EXPECT_EQ(int(player.materialList.size()), materialStacks);
            }
            chests += outcome.chests;
            // Undoes the shrinking and leaves at least 20 free slots, since the inventory keeps
            // growing from quest to quest and the next run must be able to take its rewards
            // directly.
            player.inventorySize = std::max(spaceBefore, player.getInventoryTotal() + 20);
            EXPECT_EQ(world().currentQuest, nullptr);
        }
    }
    // Single runs may end either way, so only the totals show that the victory, parking and chest
    // branches were really reached. The counts also go into the test report.
    EXPECT_GT(won, 0);
    EXPECT_GT(parked, 0);
    EXPECT_GT(chests, 0);
    RecordProperty("won", won);
    RecordProperty("lost", lost);
}

// Where a run ended: its flags, stage, kills, rewards and the heroes' state.
Json endOf(const QuestMap& quest, const game::World& world) {
    // Take this before resetHeroes(), which refills hp and mp and would hide a difference between
    // the runs. Rewards are compared by their save data, as the objects themselves differ.
    Json end{{"complete", quest.questComplete}, {"lost", quest.questLost},  {"stage", quest.currStage},
             {"deathList", quest.deathList},    {"rewards", Json::array()}, {"heroes", Json::array()}};
    for (const auto& reward : quest.rewardList)
        end["rewards"].push_back(reward->getSaveData());
    for (const auto& hero : world.heroList)
        end["heroes"].push_back(Json{{"hp", hero->hp},
                                     {"mp", hero->mp},
                                     {"exp", hero->exp},
                                     {"level", hero->level},
                                     {"dead", hero->dead}});
    return end;
}

TEST_F(QuestPlayTest, AQuestSavedBetweenEveryMoveEndsAsTheUnsavedRunDoes) {
    // The run is saved and rebuilt after each move, as a restart would rebuild it; with the same
    // seed it must end exactly where the run left alone ends.
    struct Case {
        const char* region;
        const char* quest;
        int level;
        bool strong; // well equipped, to reach the end; otherwise the run is likely lost on the way
    };
    const Case cases[] = {{"Kuftal Cave", "Serket's Cavern", 12, true},
                          {"Kuftal Cave", "Serket's Cavern", 6, false},
                          {"Kuftal Cave", "Kuftal Cave", 3, true},
                          {"Bohyada Temple", "Anzu's Altar", 27, true}};
    for (const auto& c : cases) {
        for (std::uint64_t seed : {5u, 6u, 7u}) {
            SCOPED_TRACE(std::string(c.quest) + " seed " + std::to_string(seed));
            Json ends[2];
            for (bool saving : {false, true}) {
                // An empty list makes the ids start at 1 again with fresh heroes, and the seed is
                // set before they are hired, so both runs begin from the same state.
                world().heroList.clear();
                Random::seed(seed);
                const auto team = hireTeam(c.level, seed);
                for (const auto& hero : world().heroList)
                    if (c.strong) equipWell(*hero);
                auto quest = std::make_shared<QuestMap>(c.region, c.quest, team, &world());
                world().currentQuest = quest;
                int moves = 0;
                while (!quest->questComplete && !quest->questLost && moves < 12) {
                    QuestPoint* next = nullptr;
                    // Only the next row is searched and the last legal point is taken, without a
                    // draw, so both runs follow the same route.
                    for (const auto& point : quest->pointArray[std::size_t(quest->currStage) + 1])
                        if (quest->checkPlayerMove(*point)) next = point.get();
                    ASSERT_NE(next, nullptr);
                    ASSERT_TRUE(quest->moveToNewPoint(*next));
                    ++moves;
                    if (quest->currPointType == "Chest") quest->startCombat();
                    ASSERT_TRUE(quest->combat);
                    // The save is taken with the battle built but not yet fought, so the record
                    // must carry it. The rebuilt run replaces the old one both here and in the
                    // world, and its own battle is the one fought below. The generator is not
                    // seeded again, so a draw made while rebuilding would shift everything after
                    // it and the ends would differ.
                    if (saving) {
                        const Json record = quest->getSaveData();
                        ASSERT_TRUE(record.contains("combat"));
                        auto restored = std::make_shared<QuestMap>(record, &world());
                        world().currentQuest = restored;
                        EXPECT_EQ(restored->getSaveData(), record);
                        quest = restored;
                    }
                    const auto battle = quest->combat;
                    ASSERT_TRUE(battle);
                    ASSERT_TRUE(fight(battle));
                }
                // Fails too when the limit of 12 moves stopped the loop before the quest had
                // ended.
                EXPECT_TRUE(quest->questComplete || quest->questLost);
                ends[saving] = endOf(*quest, world());
                quest->resetHeroes();
                world().currentQuest.reset();
            }
            EXPECT_EQ(ends[true], ends[false]);
        }
    }
}

} // namespace
