/*
 * Builds, walks, checks, saves and restores the node map of a quest run. Row 0 holds the start,
 * rows 1 to stages hold the choices and row stages + 1 holds the final node. A new map places its
 * nodes first, then links neighbouring rows, then marks elites and chests, while a restored map
 * creates every node before any link. pointArray owns the nodes; the links and player.currPoint
 * are plain pointers into it, so a node must stay there as long as anything points at it. Each
 * move goes forward along one link and hands the node's type to Quest, which starts the stage.
 */
#include "game/adventure/QuestMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/base/Layout.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"
#include "game/content/QuestData.h"

namespace game {

namespace {

constexpr double ROW_SPACING = 0.2; // of the content width
constexpr double X_SPACING = 0.05;  // of the content width: the left margin

// Row 0 lies at 5% of the content width and row 1 at 25%, so row 5 lies at 105%, already past that
// width.
double rowX(int row) {
    return double(W_) * ROW_SPACING * row + double(W_) * X_SPACING;
}

} // namespace

QuestMap::QuestMap(const std::string& region, const std::string& name, const std::vector<int>& heroIDs,
                   World* world)
    : Quest(region, name, heroIDs, world) {
    if (const QuestRow* row = findQuest(region, name)) {
        stages = row->stages;
        paths = row->paths;
    }
    // The later steps rely on these limits: elites and chests draw a row from 1 to stages,
    // std::clamp needs a lower bound no greater than its upper one, and each row needs at least
    // one node.
    if (stages < 1) stages = 1;
    if (paths.first < 1) paths.first = 1;
    if (paths.second < paths.first) paths.second = paths.first;
    initMap();
}

// The order matters. Quest restores currStage first, createPoint measures rows against stages, and
// createPlayer looks its node up in the finished map.
QuestMap::QuestMap(const engine::Json& record, World* world) : Quest(record, world) {
    stages = wholeAt<int>(record, "stages", 1, STAGE_BOUND).value_or(DEFAULT_STAGES);
    // Both entries are checked to be integers before the optionals from wholeOf are dereferenced;
    // otherwise paths keeps its default.
    if (record.contains("paths") && record["paths"].is_array() && record["paths"].size() >= 2 &&
        record["paths"][0].is_number_integer() && record["paths"][1].is_number_integer())
        paths = {*wholeOf<int>(record["paths"][0], 1, MAX_COLUMNS), *wholeOf<int>(record["paths"][1], 1, MAX_COLUMNS)};
    currPointType = "Start";
    createMap(record);
    createPlayer(record);
    // The battle comes last, when the map and the player's node exist. Quest's own constructor
    // could not reach the overrides of its pure virtual methods, such as nodeType.
    restoreCombat(record);
}

QuestMap::~QuestMap() = default;

// ---- A new map ----------------------------------------------------------------------------------

void QuestMap::initMap() {
    // One row per stage plus the start and the final row: 5 stages give rows 0 to 6.
    pointArray.assign(stages + 2, {});
    auto start = std::make_shared<QuestPoint>(rowX(0), double(H_) * 0.5, 0, 1);
    start->isConnected = true;
    pointArray[0].push_back(start);
    auto finish = std::make_shared<QuestPoint>(rowX(stages + 1), double(H_) * 0.5, stages + 1, 1);
    // A quest without a boss ends on an elite node. This one is not counted in totalElites, so it
    // comes on top of numberOfElites.
    finish->specialType = bossEnemies.empty() ? "Elite" : "Boss";
    pointArray[stages + 1].push_back(finish);

    generatePoints();
    determineConnections();

    // A start row outside the map falls back to row 0. front() has a node to return because
    // determinePaths gives each middle row at least one.
    const int row = startPoint >= 0 && startPoint <= stages + 1 ? startPoint : 0;
    player.currPoint = pointArray[row].front().get();

    // About a quarter of the middle nodes become elites: rows of 3, 4 and 5 nodes make 12, hence 3
    // elites. The start and the final node are not in totalPoints.
    numberOfElites = static_cast<int>(mathRound(totalPoints / 4.0));
    determineElitePoints();
    // Chests are placed after the elites, because the elite draw passes over any node that already
    // has a type.
    for (int chest = 0; chest < numberOfChests; ++chest)
        determineChestPoint();
}

void QuestMap::generatePoints() {
    totalPoints = 0;
    int previousCount = 0;
    for (int row = 1; row <= stages; ++row) {
        const int count = determinePaths(row, previousCount);
        for (int col = 1; col <= count; ++col)
            addPoint(row, col, count);
        totalPoints += count;
        previousCount = count;
    }
}

// Row 1 has three nodes whatever paths says. The redraw after two fives also ignores paths: with
// {5, 5}, row 2 gets 5, row 3 gets 3 or 4, and row 4 may have 5 again.
int QuestMap::determinePaths(int row, int previousCount) const {
    if (row == 1) return 3;
    int count = static_cast<int>(engine::Random::between(paths.first, paths.second));
    // Two full rows in a row would crowd the links.
    if (count == 5 && previousCount == 5) count = static_cast<int>(engine::Random::between(3, 4));
    return count;
}

// Columns must be added in ascending order, since getPoint finds column col at index col - 1.
void QuestMap::addPoint(int row, int col, int count) {
    // The height is cut into equal bands with a node in the middle of each: three nodes sit at
    // 1/6, 1/2 and 5/6 of H_.
    const double band = double(H_) / count;
    auto point = std::make_shared<QuestPoint>(rowX(row), (2 * col - 1) * band / 2, row, col);
    varyPoint(*point);
    pointArray[row].push_back(point);
}

// Shifts a node off the grid so that rows look uneven. This has to happen before linking, which
// measures distances between the final positions.
void QuestMap::varyPoint(QuestPoint& point) {
    point.x += double(engine::Random::between(-20, 20));
    point.y += double(engine::Random::between(-10, 10));
}

// Works from the start towards the end. When a row's turn comes, the row before it has already
// picked its forward links, so nodes nobody picked can be tied back first. Each node then gets its
// optional extra links back and its one certain link forward, so no node above row 0 lacks a way
// in and none before the last row lacks a way out.
void QuestMap::determineConnections() {
    const int lastRow = stages + 1;
    for (int row = 0; row <= lastRow; ++row) {
        assureConenctions(row);
        for (const auto& point : pointArray[row]) {
            if (row > 0) extraConnections(*point, row - 1);
            if (row < lastRow) findConnections(*point, row + 1);
        }
    }
}

// A node that was nobody's nearest choice links to its own nearest node in the previous row;
// without this the heroes could never reach it.
void QuestMap::assureConenctions(int row) {
    if (row == 0) return;
    for (const auto& point : pointArray[row])
        if (!point->isConnected) findConnections(*point, row - 1);
}

// Adds links back to near nodes for more choice of route. Each new link counts in the crossing
// check of the next, so the result depends on the order, and lower columns are tried first.
void QuestMap::extraConnections(QuestPoint& point, int previousRow) {
    for (const auto& other : pointArray[previousRow]) {
        if (point.isLinkedTo(other.get())) continue;
        if (QuestPoint::getDistance(point, *other) >= LINK_DISTANCE) continue;
        if (checkForOverlap(point, *other, previousRow)) continue;
        QuestPoint::connectPoints(point, *other);
    }
}

void QuestMap::findConnections(QuestPoint& point, int otherRow) {
    if (QuestPoint* nearest = choosePath(point, otherRow)) QuestPoint::connectPoints(point, *nearest);
}

// Null only when the row is empty, which findConnections takes as nothing to link.
QuestPoint* QuestMap::choosePath(const QuestPoint& point, int otherRow) const {
    QuestPoint* nearest = nullptr;
    double best = 0;
    for (const auto& candidate : pointArray[otherRow]) {
        const double distance = QuestPoint::getDistance(point, *candidate);
        // Strictly nearer: on a tie the lower column keeps it.
        if (!nearest || distance < best) {
            nearest = candidate.get();
            best = distance;
        }
    }
    return nearest;
}

// Compares squared distances, which saves the square root. A tolerance is needed because a
// computed crossing rarely equals the end point to the last digit.
bool QuestMap::checkPointMatch(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    return dx * dx + dy * dy < SAME_PLACE_SQUARED;
}

// Tells whether the planned link from p to q would cross a link of a node in the previous row.
// Since links are held at both ends, this covers links forward into p's row as well as those back
// to the row before q's.
bool QuestMap::checkForOverlap(const QuestPoint& p, const QuestPoint& q, int previousRow) const {
    if (previousRow < 0 || previousRow >= int(pointArray.size())) return false;
    const Point2D a{p.x, p.y}, b{q.x, q.y};
    for (const auto& s : pointArray[previousRow]) {
        // Nodes this far from p are left out, so their links are not tested.
        if (QuestPoint::getDistance(p, *s) >= LINK_DISTANCE) continue;
        for (const QuestPoint* t : s->connectedTo) {
            const auto meet = doLinesIntersect(a, b, Point2D{s->x, s->y}, Point2D{t->x, t->y});
            if (!meet) continue;
            // Links that only meet at a shared end point are not a crossing.
            if (checkPointMatch(meet->x, meet->y, p.x, p.y) || checkPointMatch(meet->x, meet->y, q.x, q.y))
                continue;
            return true;
        }
    }
    return false;
}

// Draws row and column afresh until enough plain nodes are marked. The loop ends because
// numberOfElites is about a quarter of the nodes in these rows, so plain ones remain.
void QuestMap::determineElitePoints() {
    while (totalElites < numberOfElites) {
        const int row = static_cast<int>(engine::Random::between(1, stages));
        const auto& points = pointArray[row];
        const int col = static_cast<int>(engine::Random::between(1, double(points.size())));
        QuestPoint& point = *points[col - 1];
        if (point.specialType) continue;
        point.specialType = "Elite";
        ++totalElites;
    }
}

void QuestMap::determineChestPoint() {
    // Holds the first chest row inside the map: a chestMinStage of 0 becomes 1, and one beyond the
    // last stage becomes that stage.
    const int first = std::clamp(chestMinStage, 1, stages);
    const int row = static_cast<int>(engine::Random::between(first, stages));
    const auto& points = pointArray[row];
    const int col = static_cast<int>(engine::Random::between(1, double(points.size())));
    // The type is set whatever the node had before, so a chest can take the place of an elite.
    points[col - 1]->specialType = "Chest";
    ++totalChests;
}

// ---- Moving --------------------------------------------------------------------------------------

QuestPoint* QuestMap::getPoint(int row, int col) const {
    // Rows count from 0 but columns from 1. Anything outside gives null, so the loading code can
    // pass -1 or 0 for a missing field and get no node.
    if (row < 0 || row >= int(pointArray.size())) return nullptr;
    const auto& points = pointArray[row];
    if (col < 1 || col > int(points.size())) return nullptr;
    return points[col - 1].get();
}

bool QuestMap::checkConnection(const QuestPoint& pointA, const QuestPoint& pointB) {
    return pointA.isLinkedTo(&pointB);
}

// Links run both ways, so the row comparison is what keeps the heroes from walking back.
bool QuestMap::checkPlayerMove(const QuestPoint& point) const {
    if (!player.currPoint) return false;
    return checkConnection(point, *player.currPoint) && point.row > player.currPoint->row;
}

// Refuses a move while a battle is held in combat or once the run has ended. True means the heroes
// moved, even if the new stage ended in defeat at once.
bool QuestMap::moveToNewPoint(QuestPoint& point) {
    if (!checkPlayerMove(point) || combat || questComplete || questLost) return false;
    // A defeat while the stage's battle is built drops this run from the game.
    const auto keepAlive = weak_from_this().lock();
    // The position is set before the stage starts, because nodeType reads it from there.
    player.currPoint = &point;
    currPointType = point.specialType.value_or("Normal");
    generateNewStage(currPointType);
    return true;
}

// Reads the node itself rather than currPointType, which a restored run sets to "Start" wherever
// the heroes stand.
std::string QuestMap::nodeType() const {
    if (!player.currPoint) return "Start";
    if (player.currPoint->row == 0) return "Start";
    return player.currPoint->specialType.value_or("Normal");
}

// ---- The save record -----------------------------------------------------------------------------

std::string QuestMap::recordProblem(const engine::Json& record) {
    // Returns the first problem found as text, or an empty string when the record fits its quest.
    // Absent fields are mostly no problem, as they take defaults; only the region and name must
    // match a known quest. It is stricter than createPoint, which merely drops a node outside the
    // map.
    if (!record.is_object()) return "it is no record";
    const QuestRow* row = findQuest(textAt(record, "region"), textAt(record, "name"));
    if (!row) return "it is none of the game's quests";
    const std::string of = " of quest \"" + row->name + "\"";
    // Whole numbers as saved, never rounded into range: a value out of range is the fault.
    const auto whole = [](const engine::Json& r, const char* key) {
        return wholeAt<int64_t>(r, key, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    };
    const int64_t stages = whole(record, "stages").value_or(row->stages);
    if (stages != row->stages)
        return "stages " + std::to_string(stages) + " where the map" + of + " has " + std::to_string(row->stages);
    // The final node's row is a valid stage too: with 5 stages, currStage may run from 0 to 6.
    const int64_t lastRow = stages + 1;
    if (const auto stage = whole(record, "currStage"); stage && (*stage < 0 || *stage > lastRow))
        return "current stage " + std::to_string(*stage) + " outside the map" + of;
    if (record.contains("paths")) {
        const engine::Json& paths = record["paths"];
        if (!paths.is_array() || paths.size() != 2) return "paths are no pair";
        for (const auto& p : paths)
            if (const auto n = wholeOf<int64_t>(p, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()); !n || *n < 1 || *n > MAX_COLUMNS)
                return "paths outside 1 to " + std::to_string(MAX_COLUMNS);
    }
    const auto nodeProblem = [&](const engine::Json& point) -> std::string {
        if (!point.is_object()) return "a node is no record";
        const int64_t r = whole(point, "row").value_or(0), c = whole(point, "col").value_or(1);
        if (r < 0 || r > lastRow || c < 1 || c > MAX_COLUMNS)
            return "node " + std::to_string(r) + "," + std::to_string(c) + " outside the map" + of;
        if (point.contains("connections") &&
            (!point["connections"].is_array() || point["connections"].size() > MAX_LINKS))
            return "a node has more links than the map rules allow";
        return "";
    };
    if (record.contains("startPoint") && record["startPoint"].is_object())
        if (auto problem = nodeProblem(record["startPoint"]); !problem.empty()) return problem;
    if (record.contains("pointArray")) {
        const engine::Json& rows = record["pointArray"];
        // The start row is saved apart as startPoint, so a full map has lastRow rows here: 6 for 5
        // stages.
        if (!rows.is_array() || rows.size() > std::size_t(lastRow))
            return "node rows past the " + std::to_string(lastRow) + " of the map" + of;
        for (const auto& points : rows) {
            if (!points.is_array() || points.size() > std::size_t(MAX_COLUMNS))
                return "a node row holds more than " + std::to_string(MAX_COLUMNS) + " nodes";
            for (const auto& point : points)
                if (auto problem = nodeProblem(point); !problem.empty()) return problem;
        }
    }
    if (record.contains("heroIDs") &&
        (!record["heroIDs"].is_array() || record["heroIDs"].size() > std::size_t(MAX_TEAM)))
        return "more heroes than a team holds";
    if (record.contains("combat") && record["combat"].is_object()) {
        const engine::Json& combat = record["combat"];
        if (combat.contains("questEnemies")) {
            const engine::Json& enemies = combat["questEnemies"];
            if (!enemies.is_array() || enemies.size() > std::size_t(MAX_ENEMIES))
                return "more enemies than a battle holds";
            // Enemies take the places after the heroes.
            for (const auto& enemy : enemies)
                if (const auto id = whole(enemy, "id"); id && (*id < 1 || *id > MAX_TEAM + MAX_ENEMIES))
                    return "an enemy at place " + std::to_string(*id) + " of a battle";
        }
    }
    return "";
}

// Pointers cannot be saved, so the player's node is written as its row and column, which
// createPlayer looks up again. Row 0 goes into startPoint and the other rows into pointArray.
engine::Json QuestMap::getSaveData() const {
    engine::Console::print("SAVING QUEST");
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["region"] = region;
    record["stages"] = stages;
    record["paths"] = engine::Json::array({paths.first, paths.second});
    record["currStage"] = currStage;
    record["questComplete"] = questComplete;
    record["rareFound"] = rareFound;
    record["heroIDs"] = heroIDs;
    record["startPoint"] = pointArray.empty() || pointArray[0].empty()
                               ? engine::Json::object()
                               : pointArray[0].front()->getPointData();
    engine::Json rows = engine::Json::array();
    for (std::size_t row = 1; row < pointArray.size(); ++row) {
        engine::Json points = engine::Json::array();
        for (const auto& point : pointArray[row])
            points.push_back(point->getPointData());
        rows.push_back(points);
    }
    record["pointArray"] = rows;
    engine::Json rewards = engine::Json::array();
    for (const auto& reward : rewardList)
        rewards.push_back(reward->getSaveData());
    record["rewardList"] = rewards;
    engine::Json chests = engine::Json::array();
    for (const auto& reward : questChestRewards)
        chests.push_back(reward->getSaveData());
    record["questChestRewards"] = chests;
    record["deathList"] = deathList;
    engine::Json current = engine::Json::object();
    if (player.currPoint) {
        current["row"] = player.currPoint->row;
        current["col"] = player.currPoint->col;
    }
    record["player"] = engine::Json{{"currPoint", current}};
    record["elitesDefeated"] = elitesDefeated;
    record["totalEnemyLevel"] = totalEnemyLevel;
    // A battle that is over is left out, so loading does not bring it back.
    if (combat && !combat->isOver()) record["combat"] = combat->getSaveData();
    return record;
}

// Takes two passes over the record, because a link may name a node in a later row that must exist
// before it can be pointed at.
void QuestMap::createMap(const engine::Json& record) {
    pointArray.clear();
    pointArray.emplace_back();
    if (record.contains("startPoint") && record["startPoint"].is_object()) createPoint(record["startPoint"]);
    // Row 0 ends up with a node even when the record has none; createPlayer counts on it as its
    // last resort.
    if (pointArray[0].empty()) pointArray[0].push_back(std::make_shared<QuestPoint>(rowX(0), H_ * 0.5, 0, 1));
    if (record.contains("pointArray") && record["pointArray"].is_array())
        for (const auto& row : record["pointArray"])
            for (const auto& point : row)
                createPoint(point);
    // Rows missing from the record are added empty, so each index up to stages + 1 is valid.
    if (pointArray.size() < std::size_t(stages) + 2) pointArray.resize(std::size_t(stages) + 2);

    if (record.contains("startPoint")) createConnections(record["startPoint"]);
    if (record.contains("pointArray") && record["pointArray"].is_array())
        for (const auto& row : record["pointArray"])
            for (const auto& point : row)
                createConnections(point);
    // Counted as generatePoints does, without the start and the final row.
    totalPoints = 0;
    for (int row = 1; row <= stages && row < int(pointArray.size()); ++row)
        totalPoints += int(pointArray[row].size());
}

// Nodes are appended in the order of the record, not placed by their saved column, so a row must
// be listed in column order, as getSaveData writes it.
void QuestMap::createPoint(const engine::Json& record) {
    auto point = std::make_shared<QuestPoint>(record);
    // Rows past the final node and columns past a row's five are no nodes of this map.
    if (point->row < 0 || point->row > stages + 1 || point->col < 1 || point->col > MAX_COLUMNS) {
        engine::Console::warn("Saved quest node outside the map dropped");
        return;
    }
    if (pointArray.size() > std::size_t(point->row) && pointArray[point->row].size() >= std::size_t(MAX_COLUMNS))
        return;
    // Grown only after the range check above, so a huge saved row number cannot enlarge the array.
    if (pointArray.size() <= std::size_t(point->row)) pointArray.resize(std::size_t(point->row) + 1);
    point->isConnected = true;
    pointArray[point->row].push_back(point);
}

void QuestMap::createConnections(const engine::Json& record) {
    // A missing row or column falls back to -1 or 0, which getPoint answers with null, and the
    // record is skipped.
    QuestPoint* point = getPoint(wholeAt(record, "row", -1), wholeAt(record, "col", 0));
    if (!point || !record.contains("connections") || !record["connections"].is_array()) return;
    const engine::Json& links = record["connections"];
    const std::size_t count = entriesWithin(links, MAX_LINKS, "Saved quest links");
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Json& link = links[i];
        QuestPoint* other = getPoint(wholeAt(link, "row", -1), wholeAt(link, "col", 0));
        if (!other) {
            engine::Console::warn("Saved quest link names no node");
            continue;
        }
        // The record lists each link at both ends; each end appends its own.
        if (!point->isLinkedTo(other)) point->connectedTo.push_back(other);
    }
}

// Tries the saved node, then the first node of the current stage's row, then the start. With
// currStage 4 and no saved node, the heroes stand on row 4, column 1, if that row has a node.
void QuestMap::createPlayer(const engine::Json& record) {
    QuestPoint* point = nullptr;
    if (record.contains("player") && record["player"].is_object() && record["player"].contains("currPoint")) {
        const auto& current = record["player"]["currPoint"];
        point = getPoint(wholeAt(current, "row", -1), wholeAt(current, "col", 0));
    }
    if (!point) point = getPoint(currStage, 1);
    if (!point) point = getPoint(0, 1);
    player.currPoint = point;
}

} // namespace game
