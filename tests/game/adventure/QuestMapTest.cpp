/*
 * Builds quest maps and checks their layout, links, legal moves and saved form. A map comes from a
 * seed, from a script of exact draws, or from a Json record, and all of them share one world with
 * three heroes. A script has to be set before the map is constructed, and its entries must follow
 * the order in which the map draws them. The random generator is static state shared by the tests,
 * so it is seeded or scripted just before use and its script is cleared after each test. Small
 * helpers walk the rows and links of a finished map, so the tests can compare whole layouts and
 * not single nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Hero.h"
#include "game/ModelWorld.h"
#include "game/adventure/QuestFixture.h"
#include "game/adventure/QuestMap.h"
#include "game/base/Utilities.h"
#include "game/content/QuestData.h"

namespace {

using engine::Json;
using engine::Random;
using game::QuestMap;
using game::QuestPoint;

using Draws = std::vector<Random::ScriptedDraw>;

// The draws of rows of these sizes (the first is always 3), none of their points moved.
void unjitteredRows(Draws& draws, const std::vector<int>& counts, std::pair<int, int> paths) {
    for (std::size_t row = 0; row < counts.size(); ++row) {
        // Each entry holds the low bound, the high bound and the value to return. Row 1 takes no
        // draw for its size; a later row of 2 with paths {2, 2} becomes {2, 2, 2}.
        if (row > 0) draws.push_back({double(paths.first), double(paths.second), counts[row]});
        for (int point = 0; point < counts[row]; ++point) {
            // Each point takes two draws straight after its row's size, first the shift of up to
            // 20 in x, then the one of up to 10. For rows {3, 2} that makes 5 * 2 + 1 = 11
            // entries.
            draws.push_back({-20, 20, 0});
            draws.push_back({-10, 10, 0});
        }
    }
}

// The pair of keys that picks one quest out of the quest data; both strings are copies, so a list
// of these does not depend on the table.
struct QuestName {
    std::string region;
    std::string name;
};

// Flattens the nested region and quest tables into one list, so a test that loops over it covers
// new quests as soon as they are in the data.
std::vector<QuestName> everyQuest() {
    std::vector<QuestName> out;
    for (const auto& [region, quests] : game::questData())
        for (const auto& [name, row] : quests)
            out.push_back({region, name});
    return out;
}

// A world with a team of three level-30 heroes.
class QuestMapTest : public testing::Test {
protected:
    // The heroes must exist before a map is built, because newMap names them by the ids 1, 2 and
    // 3.
    void SetUp() override { gametest::hireMarauderTeam(w.world); }
    // A test that stops with its draws still scripted leaves none to the next.
    void TearDown() override { Random::clearScript(); }

    // Googletest makes a new fixture for each test, so heroes and other changes do not carry over.
    // Maps get a pointer to this world and are locals of the test bodies, so the world outlives
    // them.
    gametest::ModelWorld w;

    std::shared_ptr<QuestMap> newMap(const QuestName& quest, std::uint64_t seed) {
        // Seeding directly before the construction ties the layout to the seed alone, whatever was
        // drawn earlier. Tests that script their draws construct QuestMap themselves.
        Random::seed(seed);
        return std::make_shared<QuestMap>(quest.region, quest.name, std::vector<int>{1, 2, 3}, &w.world);
    }
};

// Lists each link once, as a pair of lower row and higher row. Both ends hold the link, so without
// the row comparison each one would appear twice. The pointers belong to the map and are valid
// only while it lives.
std::vector<std::pair<const QuestPoint*, const QuestPoint*>> allLinks(const QuestMap& map) {
    std::vector<std::pair<const QuestPoint*, const QuestPoint*>> links;
    for (const auto& row : map.pointArray)
        for (const auto& point : row)
            for (const QuestPoint* other : point->connectedTo)
                if (point->row < other->row) links.emplace_back(point.get(), other);
    return links;
}

// Collects the nodes that can be reached from a start node, itself included, by following links in
// one direction: to higher rows if forward is true, otherwise to rows that are not higher. The
// open list is used as a stack.
std::set<const QuestPoint*> reachable(const QuestPoint* from, bool forward) {
    std::set<const QuestPoint*> seen{from};
    std::vector<const QuestPoint*> open{from};
    while (!open.empty()) {
        const QuestPoint* point = open.back();
        open.pop_back();
        // The direction is tested first, so a node on the wrong side is not marked as seen. The
        // insert succeeds only once per node, which keeps a node with several links from being
        // walked again.
        for (const QuestPoint* next : point->connectedTo)
            if ((next->row > point->row) == forward && seen.insert(next).second) open.push_back(next);
    }
    return seen;
}

// Counts only rows 1 to stages. The start and the final node are left out, so a final node of type
// Elite does not add to the number of placed elites. A node without a type matches no string.
int countType(const QuestMap& map, const std::string& type) {
    int count = 0;
    for (int row = 1; row <= map.stages; ++row)
        for (const auto& point : map.pointArray[row])
            if (point->specialType == type) ++count;
    return count;
}

TEST_F(QuestMapTest, KuftalCaveHasItsFiveNodesOneEliteAndAnEliteFinalNode) {
    for (std::uint64_t seed : {1u, 2u, 3u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        auto map = newMap({"Kuftal Cave", "Kuftal Cave"}, seed);
        ASSERT_EQ(map->stages, 2);
        // The array has two rows more than the stages: the start in row 0 and the final node in
        // row stages + 1, here 2 + 2 = 4. These sizes are asserted, since the code below indexes
        // by them.
        ASSERT_EQ(map->pointArray.size(), 4u);
        EXPECT_EQ(map->pointArray[1].size(), 3u);
        EXPECT_EQ(map->pointArray[2].size(), 2u);
        EXPECT_EQ(map->totalPoints, 5);
        // A quarter of the points, rounded: 5 / 4 = 1.25 gives 1. The final node is an elite as
        // well, but it lies outside the counted rows.
        EXPECT_EQ(map->numberOfElites, 1);
        EXPECT_EQ(countType(*map, "Elite"), 1);
        EXPECT_EQ(countType(*map, "Chest"), 0);
        EXPECT_EQ(map->numberOfChests, 0);

        const QuestPoint& start = *map->pointArray[0].front();
        EXPECT_DOUBLE_EQ(start.x, 33.35);
        EXPECT_DOUBLE_EQ(start.y, 187.5);
        const QuestPoint& last = *map->pointArray[3].front();
        // Columns of nodes stand 133.4 apart, starting at 33.35, so row 3 is at 3 * 133.4 + 33.35
        // = 433.55. Start and final node are not shifted, hence the exact comparison.
        EXPECT_DOUBLE_EQ(last.x, 433.55);
        EXPECT_DOUBLE_EQ(last.y, 187.5);
        EXPECT_EQ(last.specialType, "Elite");
        EXPECT_EQ(map->player.currPoint, &start);
        EXPECT_EQ(map->currPointType, "Start");
        EXPECT_EQ(map->currStage, 0);
    }
}

TEST_F(QuestMapTest, UnjitteredRowsSitInTheMiddlesOfEqualBandsAndTiesGoToTheLowerColumn) {
    // Kuftal Cave: row 2 has 2 points; every jitter is 0; the elite goes to row 1, column 1.
    Draws draws;
    // Elite placement draws come after those of all the rows, as a row from 1 to stages and then a
    // column from 1 to the size of that row.
    unjitteredRows(draws, {3, 2}, {2, 2});
    draws.push_back({1, 2, 1});
    draws.push_back({1, 3, 1});
    Random::script(draws);
    QuestMap map("Kuftal Cave", "Kuftal Cave", {1}, &w.world);
    // Nothing left over shows that the constructor took each scripted draw, so the script matches
    // the whole layout process.
    EXPECT_EQ(Random::scriptRemaining(), 0u);

    // The height of 375 is split into equal bands with a point in the middle of each. Three points
    // give bands of 125 and y = 62.5, 187.5 and 312.5; two give bands of 187.5 and y = 93.75 and
    // 281.25.
    const std::vector<std::pair<double, double>> row1{{166.75, 62.5}, {166.75, 187.5}, {166.75, 312.5}};
    const std::vector<std::pair<double, double>> row2{{300.15, 93.75}, {300.15, 281.25}};
    for (std::size_t i = 0; i < row1.size(); ++i) {
        EXPECT_NEAR(map.pointArray[1][i]->x, row1[i].first, 1e-9);
        EXPECT_DOUBLE_EQ(map.pointArray[1][i]->y, row1[i].second);
        EXPECT_EQ(map.pointArray[1][i]->col, int(i) + 1);
    }
    for (std::size_t i = 0; i < row2.size(); ++i) {
        EXPECT_NEAR(map.pointArray[2][i]->x, row2[i].first, 1e-9);
        EXPECT_DOUBLE_EQ(map.pointArray[2][i]->y, row2[i].second);
    }
    EXPECT_EQ(map.pointArray[1][0]->specialType, "Elite");

    // The middle point of row 1 is as far from both points of row 2: the lower column wins.
    const QuestPoint& middle = *map.pointArray[1][1];
    // Both points of row 2 are 93.75 away in y from the middle point at 187.5. Exactly two links,
    // the start and one of the pair, show that the tie does not produce a link to each.
    ASSERT_EQ(middle.connectedTo.size(), 2u);
    EXPECT_EQ(middle.connectedTo[0], map.pointArray[0][0].get());
    EXPECT_EQ(middle.connectedTo[1], map.pointArray[2][0].get());
    // The bottom point of row 2 is 163 from the middle point: too far for an extra link.
    EXPECT_FALSE(QuestMap::checkConnection(*map.pointArray[2][1], middle));
    // These two differ by 133.4 in x and 31.25 in y, which is about 137 and close enough for an
    // extra link.
    EXPECT_TRUE(QuestMap::checkConnection(*map.pointArray[2][1], *map.pointArray[1][2]));
}

TEST_F(QuestMapTest, RowsOfFourSitInTheirBands) {
    // Serket's Cavern (3 stages, paths 3 to 4): rows of 3, 4 and 4, no jitter.
    Draws draws{{0, 100, 50}, {0, 100, 0}};
    // Two draws from 0 to 100 come before the rows for this quest, so they have to stand first in
    // the script.
    unjitteredRows(draws, {3, 4, 4}, {3, 4});
    // 11 points: 3 elites (2.75), then the one chest.
    for (int col : {1, 2, 3}) {
        // The first draw picks row 2 out of 3 stages, the second a column of that row, whose size
        // of 4 is the upper bound.
        draws.push_back({1, 3, 2});
        draws.push_back({1, 4, col});
    }
    // The chest's row is drawn from its first permitted row up to the last stage. Both are 3 here,
    // so the range has a single value; column 4 then means index 3.
    draws.push_back({3, 3, 3});
    draws.push_back({1, 4, 4});
    Random::script(draws);
    QuestMap map("Kuftal Cave", "Serket's Cavern", {1}, &w.world);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    ASSERT_EQ(map.pointArray[2].size(), 4u);
    // Four points split 375 into bands of 93.75, so the first middle is 46.875 and the others
    // follow at steps of 93.75.
    const double ys[] = {46.875, 140.625, 234.375, 328.125};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(map.pointArray[2][i]->y, ys[i]);
        EXPECT_NEAR(map.pointArray[2][i]->x, 133.4 * 2 + 33.35, 1e-9);
    }
    EXPECT_EQ(map.numberOfChests, 1);
    EXPECT_EQ(map.numberOfElites, 3);
    EXPECT_EQ(map.pointArray[3][3]->specialType, "Chest");
    EXPECT_EQ(map.pointArray[4][0]->specialType, "Boss");
}

TEST_F(QuestMapTest, AChestDrawnOntoAnEliteTakesItsPlace) {
    // Serket's Cavern, rows 3, 3, 3; the elites fall on row 3, columns 1 to 2 (9 points: 2 elites),
    // then the chest on the first of them.
    Draws draws{{0, 100, 50}, {0, 100, 0}};
    // Nine points make 9 / 4 = 2.25, rounded to 2 elites. Their draws follow those of the rows,
    // and the draws for the chest come last.
    unjitteredRows(draws, {3, 3, 3}, {3, 4});
    draws.push_back({1, 3, 3});
    draws.push_back({1, 3, 1});
    // The same point again is passed over.
    draws.push_back({1, 3, 3});
    // A repeated hit uses up a full pair of row and column draws without counting as a placed
    // elite, so a third pair is needed for the second one.
    draws.push_back({1, 3, 1});
    draws.push_back({1, 3, 3});
    draws.push_back({1, 3, 2});
    draws.push_back({3, 3, 3});
    draws.push_back({1, 3, 1});
    Random::script(draws);
    QuestMap map("Kuftal Cave", "Serket's Cavern", {1}, &w.world);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(map.numberOfElites, 2);
    // The total counts placements and not what is left on the map: it stays 2 although the chest
    // has replaced one of the two.
    EXPECT_EQ(map.totalElites, 2);
    EXPECT_EQ(map.totalChests, 1);
    EXPECT_EQ(map.pointArray[3][0]->specialType, "Chest");
    EXPECT_EQ(map.pointArray[3][1]->specialType, "Elite");
    EXPECT_EQ(countType(map, "Elite"), 1) << "the lost elite is not placed again";
}

TEST_F(QuestMapTest, EveryQuestMapHoldsItsShapeOverManySeeds) {
    const auto quests = everyQuest();
    ASSERT_FALSE(quests.empty());
    for (const auto& quest : quests) {
        const game::QuestRow* row = game::findQuest(quest.region, quest.name);
        // The row is read below to learn whether the quest has a boss, so a failed lookup has to
        // end the test here.
        ASSERT_NE(row, nullptr) << quest.name;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(quest.name + " seed " + std::to_string(seed));
            auto map = newMap(quest, seed);
            // The loops below index rows up to stages + 1, so a wrong row count must stop the test
            // before them.
            ASSERT_EQ(int(map->pointArray.size()), map->stages + 2);
            EXPECT_EQ(map->pointArray[0].size(), 1u);
            ASSERT_EQ(map->pointArray[map->stages + 1].size(), 1u);
            const QuestPoint* start = map->pointArray[0].front().get();
            const QuestPoint* last = map->pointArray[map->stages + 1].front().get();
            EXPECT_EQ(last->specialType, row->bossData ? "Boss" : "Elite");

            int total = 0;
            for (int r = 1; r <= map->stages; ++r) {
                const int count = int(map->pointArray[r].size());
                if (r == 1) {
                    EXPECT_EQ(count, 3);
                } else {
                    // Two rows of 5 in a row are not allowed, although either one alone may be
                    // that full.
                    const bool fullAfterFull = count == 5 && map->pointArray[r - 1].size() == 5;
                    EXPECT_FALSE(fullAfterFull);
                    // A row may shrink to 3 points even if the lower path number is larger: paths
                    // of 4 to 5 would allow 3 to 5, while paths of 2 to 2 allow only 2.
                    const int low = std::min(map->paths.first, 3), high = map->paths.second;
                    EXPECT_GE(count, low);
                    EXPECT_LE(count, high);
                }
                for (int c = 1; c <= count; ++c) {
                    const QuestPoint& point = *map->pointArray[r][c - 1];
                    EXPECT_EQ(point.row, r);
                    EXPECT_EQ(point.col, c);
                    // The x of a point may leave the centre of its row by 20 at most; the tiny
                    // extra only absorbs floating-point rounding.
                    EXPECT_NEAR(point.x, 133.4 * r + 33.35, 20 + 1e-9);
                }
                total += count;
            }
            EXPECT_EQ(map->totalPoints, total);
            EXPECT_EQ(map->numberOfElites, int(game::mathRound(total / 4.0)));

            // Every node is reached from the start and leads on to the final node.
            const auto fromStart = reachable(start, true);
            // Walking back from the final node finds the nodes that lead to it, which works
            // because links are held by both ends.
            const auto toLast = reachable(last, false);
            for (const auto& points : map->pointArray)
                for (const auto& point : points) {
                    EXPECT_TRUE(fromStart.count(point.get()))
                        << "row " << point->row << " col " << point->col;
                    EXPECT_TRUE(toLast.count(point.get())) << "row " << point->row << " col " << point->col;
                    for (const QuestPoint* other : point->connectedTo) {
                        EXPECT_EQ(std::abs(other->row - point->row), 1) << "links join neighbouring rows";
                        EXPECT_TRUE(other->isLinkedTo(point.get())) << "links are held by both ends";
                    }
                }

            // No two links cross away from their end points.
            const auto links = allLinks(*map);
            // Compares each pair of links once. Links that share a node meet there by nature, so a
            // meeting point is accepted if it matches one of the four end points.
            for (std::size_t i = 0; i < links.size(); ++i)
                for (std::size_t j = i + 1; j < links.size(); ++j) {
                    const auto& [a, b] = links[i];
                    const auto& [c, d] = links[j];
                    const auto meet =
                        game::doLinesIntersect({a->x, a->y}, {b->x, b->y}, {c->x, c->y}, {d->x, d->y});
                    if (!meet) continue;
                    const bool atAnEnd = QuestMap::checkPointMatch(meet->x, meet->y, a->x, a->y) ||
                                         QuestMap::checkPointMatch(meet->x, meet->y, b->x, b->y) ||
                                         QuestMap::checkPointMatch(meet->x, meet->y, c->x, c->y) ||
                                         QuestMap::checkPointMatch(meet->x, meet->y, d->x, d->y);
                    EXPECT_TRUE(atAnEnd)
                        << "links from row " << a->row << " cross at " << meet->x << "," << meet->y;
                }

            // Elites: each placed once, only a chest can take one over; chests only from their row on.
            const int elites = countType(*map, "Elite");
            const int chests = countType(*map, "Chest");
            EXPECT_EQ(map->totalElites, map->numberOfElites);
            EXPECT_LE(elites, map->numberOfElites);
            // A chest may replace an elite, so the two kinds are added up. With 2 elites placed
            // and one replaced, 1 elite + 1 chest still reaches 2.
            EXPECT_GE(elites + chests, map->numberOfElites);
            EXPECT_LE(chests, map->numberOfChests);
            if (map->numberOfChests > 0) {
                EXPECT_GE(chests, 1);
            }
            // The second bound keeps the loop inside the stage rows should the first chest row lie
            // beyond them.
            for (int r = 1; r < map->chestMinStage && r <= map->stages; ++r)
                for (const auto& point : map->pointArray[r])
                    EXPECT_NE(point->specialType, "Chest");
        }
    }
}

TEST_F(QuestMapTest, OnlyLinkedNodesOfTheNextRowAreLegalMoves) {
    auto map = newMap({"Kuftal Cave", "Noxian's Grotto"}, 11);
    const QuestPoint* start = map->player.currPoint;
    EXPECT_FALSE(map->checkPlayerMove(*start)) << "the current node";
    for (const auto& point : map->pointArray[1])
        EXPECT_TRUE(map->checkPlayerMove(*point))
            << "the start links to every node of row 1 it is nearest to";

    // Walk forward one row at a time; at every step check every node of the map.
    for (int step = 1; step <= map->stages + 1; ++step) {
        SCOPED_TRACE(step);
        const QuestPoint* here = map->player.currPoint;
        QuestPoint* next = nullptr;
        for (const auto& points : map->pointArray)
            for (const auto& point : points) {
                // States the rule independently of the map's own check: a legal target is in the
                // very next row and linked to the current node. Skipping a row, going back and
                // staying put are all illegal.
                const bool legal = point->row == here->row + 1 && here->isLinkedTo(point.get());
                EXPECT_EQ(map->checkPlayerMove(*point), legal)
                    << "row " << point->row << " col " << point->col;
                if (legal && !next) next = point.get();
            }
        ASSERT_NE(next, nullptr);
        // The stage needs no battle for this check: the moves are what is tested.
        map->combat.reset();
        // The move before may have left a battle behind, so both it and the completion flag are
        // reset ahead of each step. The seed makes the draws of a move repeatable.
        map->questComplete = false;
        Random::seed(step);
        ASSERT_TRUE(map->moveToNewPoint(*next));
        EXPECT_EQ(map->player.currPoint, next);
        EXPECT_EQ(map->currStage, next->row);
        // A node without a special type is reported as Normal, and a battle started there carries
        // the same word as its type.
        EXPECT_EQ(map->currPointType, next->specialType.value_or("Normal"));
        if (map->currPointType == "Chest") {
            EXPECT_FALSE(map->combat) << "a chest node waits for its chest to be shown";
            EXPECT_FALSE(map->chestRewards.empty());
        } else {
            ASSERT_TRUE(map->combat);
            EXPECT_EQ(map->combat->type, map->currPointType);
        }
    }
    // Drops the battle of the final node, so that a fight in progress cannot be the reason for the
    // refusals below.
    map->combat.reset();
    for (const auto& points : map->pointArray)
        for (const auto& point : points)
            EXPECT_FALSE(map->checkPlayerMove(*point)) << "no move leads beyond the final node";
}

TEST_F(QuestMapTest, AnIllegalMoveIsRefusedAndChangesNothing) {
    auto map = newMap({"Kuftal Cave", "Kuftal Cave"}, 5);
    // This node is in row 2 while the player stands in row 0, so the move would skip a row.
    QuestPoint& far = *map->pointArray[2][0];
    Random::script({});
    EXPECT_FALSE(map->moveToNewPoint(far));
    EXPECT_EQ(map->currStage, 0);
    EXPECT_EQ(map->player.currPoint, map->pointArray[0][0].get());
    EXPECT_FALSE(map->combat);
}

// The record of a map in a hand-made layout: a start, one row of two points and the final node.
Json handMadeRecord(const std::vector<std::pair<double, double>>& row1,
                    const std::pair<double, double>& last) {
    // Only a part of the keys of a saved record is given here; the reward and death lists, for
    // example, are absent. The connections start out empty and are filled in by the caller.
    Json record{{"name", "Kuftal Cave"}, {"region", "Kuftal Cave"}, {"stages", 1},        {"paths", {2, 2}},
                {"currStage", 0},        {"questComplete", false},  {"rareFound", false}, {"heroIDs", {1}}};
    record["startPoint"] = Json{{"x", 0}, {"y", 100}, {"col", 1}, {"row", 0}, {"connections", Json::array()}};
    Json points = Json::array();
    for (std::size_t i = 0; i < row1.size(); ++i)
        points.push_back(Json{{"x", row1[i].first},
                              {"y", row1[i].second},
                              {"col", int(i) + 1},
                              {"row", 1},
                              {"connections", Json::array()}});
    Json final{{"x", last.first}, {"y", last.second}, {"col", 1}, {"row", 2}, {"connections", Json::array()}};
    // The start has a key of its own, so entry 0 of this array is row 1 and entry 1 is the final
    // row.
    record["pointArray"] = Json{points, Json{final}};
    record["player"] = Json{{"currPoint", {{"row", 0}, {"col", 1}}}};
    return record;
}

TEST_F(QuestMapTest, AnExtraLinkIsRefusedOnlyWhereItCrossesALinkNearItsOwnEnds) {
    struct Case {
        const char* what;
        // S = row 1 col 1 is linked to the start (0, 100); P is the final node, Q = row 1 col 2.
        std::pair<double, double> s, q, p;
        // The expected answer: true if a link from P to Q would cut the one from S to the start.
        bool crosses;
    };
    // S and the start both have y = 100 in all cases, so the meeting point is where P-Q reaches
    // that height. In the second case this is at x of about 7.7, close to Q. In the fourth the
    // lines would still meet near (37, 100), but P and S are 170 apart, so the distance alone
    // decides.
    const Case cases[] = {
        // P-Q runs from (100, 0) to (0, 200): it cuts S-start (0,100)-(100,100) at (50, 100).
        {"crossing in the middle", {100, 100}, {0, 200}, {100, 0}, true},
        // The meeting point is 4 from Q.
        {"meeting near Q", {100, 100}, {4, 104}, {100, 0}, false},
        // The meeting point is 5 from P, and P-S is under 160.
        {"meeting near P", {100, 100}, {-100, 200}, {45, 97}, false},
        // S lies 160 or more from P: its links are not looked at.
        {"far from P", {100, 100}, {0, 200}, {100, -70}, false},
        {"parallel", {100, 100}, {0, 150}, {100, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json record = handMadeRecord({c.s, c.q}, c.p);
        // The link is entered at both ends, the start and S, as in a generated map.
        record["startPoint"]["connections"] = Json{{{"col", 1}, {"row", 1}}};
        record["pointArray"][0][0]["connections"] = Json{{{"col", 1}, {"row", 0}}};
        Random::script({});
        QuestMap map(record, &w.world);
        EXPECT_EQ(map.checkForOverlap(*map.pointArray[2][0], *map.pointArray[1][1], 1), c.crosses);
    }
}

TEST_F(QuestMapTest, ASavedMapComesBackIdenticalWithoutARandomDraw) {
    for (const auto& quest : everyQuest()) {
        for (std::uint64_t seed : {3u, 19u}) {
            SCOPED_TRACE(quest.name + " seed " + std::to_string(seed));
            auto map = newMap(quest, seed);
            // One move in, so the record holds a node and, unless it is a chest, a battle.
            QuestPoint* next = nullptr;
            // Keeps the last legal node of the row; which one it is does not matter, since the
            // checks below compare against it.
            for (const auto& point : map->pointArray[1])
                if (map->checkPlayerMove(*point)) next = point.get();
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(map->moveToNewPoint(*next));
            // Values that a new map would not show by itself, so that finding them again proves
            // they were read from the record.
            map->deathList = {"Forest Spider", "Cave Bat"};
            map->elitesDefeated = 1;
            const Json record = map->getSaveData();

            Random::script({});
            QuestMap restored(record, &w.world);
            EXPECT_EQ(Random::scriptRemaining(), 0u);
            Random::clearScript();

            EXPECT_EQ(restored.getSaveData(), record);
            // The type of the current node is not among the saved keys, so a restored map reports
            // Start even though the player stands in row 1.
            EXPECT_EQ(restored.currPointType, "Start");
            EXPECT_EQ(restored.stages, map->stages);
            EXPECT_EQ(restored.paths, map->paths);
            ASSERT_EQ(restored.pointArray.size(), map->pointArray.size());
            for (std::size_t r = 0; r < map->pointArray.size(); ++r) {
                ASSERT_EQ(restored.pointArray[r].size(), map->pointArray[r].size());
                for (std::size_t c = 0; c < map->pointArray[r].size(); ++c) {
                    const QuestPoint& a = *map->pointArray[r][c];
                    const QuestPoint& b = *restored.pointArray[r][c];
                    // Compared without a tolerance: the coordinates have to come back as the very
                    // same numbers.
                    EXPECT_EQ(a.x, b.x);
                    EXPECT_EQ(a.y, b.y);
                    EXPECT_EQ(a.specialType, b.specialType);
                    ASSERT_EQ(a.connectedTo.size(), b.connectedTo.size());
                    for (std::size_t l = 0; l < a.connectedTo.size(); ++l) {
                        EXPECT_EQ(a.connectedTo[l]->row, b.connectedTo[l]->row);
                        EXPECT_EQ(a.connectedTo[l]->col, b.connectedTo[l]->col);
                        // A restored link must point to the node owned by the new map. Equal row
                        // and column alone would not tell it from a pointer to another copy.
                        EXPECT_EQ(b.connectedTo[l],
                                  restored.getPoint(b.connectedTo[l]->row, b.connectedTo[l]->col));
                    }
                }
            }
            ASSERT_NE(restored.player.currPoint, nullptr);
            EXPECT_EQ(restored.player.currPoint->row, next->row);
            EXPECT_EQ(restored.player.currPoint->col, next->col);
            // Only the presence of a battle is compared here; its saved contents are covered by
            // comparing the two records.
            EXPECT_EQ(bool(restored.combat), bool(map->combat));
            EXPECT_EQ(restored.deathList, map->deathList);
            EXPECT_EQ(restored.elitesDefeated, 1);
            EXPECT_EQ(restored.totalEnemyLevel, map->totalEnemyLevel);
        }
    }
}

TEST_F(QuestMapTest, TheSaveRecordKeepsItsKeyOrder) {
    auto map = newMap({"Kuftal Cave", "Serket's Cavern"}, 8);
    // Plain, so the record's first node carries no type.
    for (const auto& point : map->pointArray[1])
        point->specialType.reset();
    const std::vector<std::string> order{"name",       "region",        "stages",         "paths",
                                         "currStage",  "questComplete", "rareFound",      "heroIDs",
                                         "startPoint", "pointArray",    "rewardList",     "questChestRewards",
                                         "deathList",  "player",        "elitesDefeated", "totalEnemyLevel"};
    // Taken before the first move, when no battle exists yet.
    const Json between = map->getSaveData();
    std::vector<std::string> keys = gametest::keysOf(between);
    EXPECT_EQ(keys, order) << "no battle, no combat key";

    QuestPoint* next = nullptr;
    for (const auto& point : map->pointArray[1])
        if (map->checkPlayerMove(*point) && !point->specialType) next = point.get();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(map->moveToNewPoint(*next));
    const Json record = map->getSaveData();
    keys = gametest::keysOf(record);
    auto inBattle = order;
    // The battle is written last and only while there is one, so the other keys keep their places.
    inBattle.push_back("combat");
    EXPECT_EQ(keys, inBattle);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(record["player"], (Json{{"currPoint", {{"row", 1}, {"col", next->col}}}}));
    // Rows 1 to stages plus the final row; the start is saved under its own key. Three stages give
    // 4 entries.
    EXPECT_EQ(record["pointArray"].size(), std::size_t(map->stages + 1));
    const Json& first = record["pointArray"][0][0];
    const std::vector<std::string> pointKeys = gametest::keysOf(first);
    if (first.contains("specialType")) {
        EXPECT_EQ(pointKeys,
                  (std::vector<std::string>{"x", "y", "col", "row", "specialType", "connections"}));
    } else {
        EXPECT_EQ(pointKeys, (std::vector<std::string>{"x", "y", "col", "row", "connections"}));
    }
}

} // namespace
