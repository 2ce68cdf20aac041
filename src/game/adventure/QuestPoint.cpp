#include "game/adventure/QuestPoint.h"

#include <algorithm>
#include <cmath>

namespace game {

QuestPoint::QuestPoint(double x, double y, int row, int col) : x(x), y(y), row(row), col(col) {}

QuestPoint::QuestPoint(const engine::Json& record)
    : x(record.value("x", 0.0)), y(record.value("y", 0.0)), row(record.value("row", 0)),
      col(record.value("col", 1)) {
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
