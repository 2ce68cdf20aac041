#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// One node of a quest map. The map owns its nodes; links are plain pointers between nodes of
// the same map, held by both ends.
class QuestPoint {
public:
    QuestPoint() = default;
    QuestPoint(double x, double y, int row, int col);
    // A QuestPointRecord; its connections are rebuilt by the map once every node exists.
    explicit QuestPoint(const engine::Json& record);
    QuestPoint(const QuestPoint&) = delete;
    QuestPoint& operator=(const QuestPoint&) = delete;

    double x = 0;
    double y = 0;
    int row = 0;
    int col = 1;
    // None for a plain node; "Elite", "Chest" or "Boss".
    std::optional<std::string> specialType;
    std::vector<QuestPoint*> connectedTo;
    // Only used while a map is generated.
    bool isConnected = false;

    bool isLinkedTo(const QuestPoint* other) const;
    // Links both ends (each appends the other once).
    static void connectPoints(QuestPoint& a, QuestPoint& b);
    static double getDistance(const QuestPoint& a, const QuestPoint& b);

    // {x, y, col, row, specialType (absent for a plain node), connections}
    engine::Json getPointData() const;
    // {col, row} of every linked node, in link order.
    engine::Json getConnectedTo() const;
};

using QuestPointPtr = std::shared_ptr<QuestPoint>;

} // namespace game
