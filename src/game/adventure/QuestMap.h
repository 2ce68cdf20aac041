#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/Quest.h"
#include "game/adventure/QuestPoint.h"

namespace game {

// A quest run with its map: the start node, `stages` rows of nodes and the final node, linked so
// that every node is reached from the start and leads on to the final node. The heroes move one
// row forward at a time along links.
class QuestMap : public Quest {
public:
    static constexpr double LINK_DISTANCE = 160;
    // Squared distances below this count as one place.
    static constexpr double SAME_PLACE_SQUARED = 64;
    static constexpr int DEFAULT_STAGES = 8;
    // The map rules: a row holds at most five nodes, and no quest of the tables has more stages
    // than STAGE_BOUND; a node links only to nodes of the rows beside it.
    static constexpr int MAX_COLUMNS = 5;
    static constexpr int STAGE_BOUND = 100;
    static constexpr std::size_t MAX_LINKS = 2 * MAX_COLUMNS;

    struct PlayerRecord {
        QuestPoint* currPoint = nullptr;
    };

    // A new run of that quest by the hero team (ids in the world's heroList, in team order).
    QuestMap(const std::string& region, const std::string& name, const std::vector<int>& heroIDs,
             World* world = nullptr);
    // A restored run from its QuestSaveRecord; no random draw is made.
    explicit QuestMap(const engine::Json& record, World* world = nullptr);
    // Why a saved run does not fit its quest row and the map rules (its stages, paths, node rows
    // and columns, links, heroes and enemies); empty when it fits. A run that does not fit is
    // dropped at load, as a run of no known quest is.
    static std::string recordProblem(const engine::Json& record);
    ~QuestMap() override;

    int stages = DEFAULT_STAGES;
    std::pair<int, int> paths{2, 2};
    // Rows 0 (the start node) to stages + 1 (the final node), each in column order.
    std::vector<std::vector<QuestPointPtr>> pointArray;
    PlayerRecord player;
    int totalPoints = 0;
    int numberOfElites = 0;
    std::string currPointType = "Start";
    int startPoint = 0;

    int stageCount() const override { return stages; }

    // The node at that row and column (from 1); null when there is none.
    QuestPoint* getPoint(int row, int col) const;
    bool checkPlayerMove(const QuestPoint& point) const;
    static bool checkConnection(const QuestPoint& pointA, const QuestPoint& pointB);
    // Moves the heroes onto a legal node and starts its stage; refused (false) for any other node.
    bool moveToNewPoint(QuestPoint& point);

    // The QuestSaveRecord.
    engine::Json getSaveData() const;

    // Whether the segment from p to q would cross a link of a point of the previous row near p.
    bool checkForOverlap(const QuestPoint& p, const QuestPoint& q, int previousRow) const;
    static bool checkPointMatch(double x1, double y1, double x2, double y2);

protected:
    std::string nodeType() const override;

private:
    void initMap();
    void generatePoints();
    int determinePaths(int row, int previousCount) const;
    void addPoint(int row, int col, int count);
    static void varyPoint(QuestPoint& point);
    void determineConnections();
    void assureConenctions(int row);
    void extraConnections(QuestPoint& point, int previousRow);
    void findConnections(QuestPoint& point, int otherRow);
    QuestPoint* choosePath(const QuestPoint& point, int otherRow) const;
    void determineElitePoints();
    void determineChestPoint();

    void createMap(const engine::Json& record);
    void createPoint(const engine::Json& record);
    void createConnections(const engine::Json& record);
    void createPlayer(const engine::Json& record);
};

} // namespace game
