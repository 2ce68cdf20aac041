#include "game/adventure/QuestPoint.h"

#include <algorithm>
#include <cmath>

#include "game/base/RecordFields.h"

namespace game {

namespace {
// Nodes sit on the screen; a position or a row far beyond it is no node the map drew.
constexpr double COORDINATE_BOUND = 1e6;
constexpr int ROW_BOUND = 1000;
} // namespace

QuestPoint::QuestPoint(double x, double y, int row, int col) : x(x), y(y), row(row), col(col) {}

QuestPoint::QuestPoint(const engine::Json& record)
    : x(std::clamp(numberAt(record, "x").value_or(0.0), -COORDINATE_BOUND, COORDINATE_BOUND)),
      y(std::clamp(numberAt(record, "y").value_or(0.0), -COORDINATE_BOUND, COORDINATE_BOUND)),
      row(wholeAt<int>(record, "row", -1, ROW_BOUND).value_or(0)), col(wholeAt<int>(record, "col", 0, ROW_BOUND).value_or(1)) {
    if (record.contains("specialType") && record["specialType"].is_string())
        specialType = record["specialType"].get<std::string>();
}

bool QuestPoint::isLinkedTo(const QuestPoint* other) const {
    return std::find(connectedTo.begin(), connectedTo.end(), other) != connectedTo.end();
}

void QuestPoint::connectPoints(QuestPoint& a, QuestPoint& b) {
    a.isConnected = true;
    b.isConnected = true;
    if (!a.isLinkedTo(&b)) a.connectedTo.push_back(&b);
    if (!b.isLinkedTo(&a)) b.connectedTo.push_back(&a);
}

double QuestPoint::getDistance(const QuestPoint& a, const QuestPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Json QuestPoint::getPointData() const {
    engine::Json record = engine::Json::object();
    record["x"] = x;
    record["y"] = y;
    record["col"] = col;
    record["row"] = row;
    if (specialType) record["specialType"] = *specialType;
    record["connections"] = getConnectedTo();
    return record;
}

engine::Json QuestPoint::getConnectedTo() const {
    engine::Json list = engine::Json::array();
    for (const QuestPoint* point : connectedTo) {
        engine::Json entry = engine::Json::object();
        entry["col"] = point->col;
        entry["row"] = point->row;
        list.push_back(entry);
    }
    return list;
}

} // namespace game
