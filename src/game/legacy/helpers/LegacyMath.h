#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "game/base/Utilities.h"

// The earlier geometry, interpolation and random helpers. Nothing live calls them: the live
// rounding, clamp, point test and weighted draw are the ones in game/base/Utilities.h.
namespace game::legacy::math {

using Point = game::Point2D;

// Direction of the mean unit vector (radians); no angle gives atan2(0, 0).
double averageAngles(const std::vector<double>& angles);
double dist(double x1, double y1, double x2, double y2);
double dist3(double x1, double y1, double z1, double x2, double y2, double z2);
double angle(double x1, double y1, double x2, double y2);
// Degrees with y growing downwards: 0 up, 90 right, -90 left, 180 down. At equal x: 180 below,
// 0 above or on the spot.
double angleBetween(const Point& src, const Point& dst);
// target - source, corrected into -180..180 once only.
double angleDiff(double target, double source);
// Half up, also below zero: -2.5 gives -2.
double round(double n, int deci = 0);
double multiple(double n, double size = 10);
// min(max(low, n), high): when low > high, high wins.
double clamp(double low, double n, double high);
double lerp(double a, double b, double t);
double lerp2(double a, double b, double t);
double cerp(double a, double b, double t);

struct Normalized {
    double x = 0;
    double y = 0;
    double length = 0;
};
// A zero vector gives 0, 0, 0.
Normalized normalize(double x, double y);
// 1 or -1, one draw between 0 and 1 (0 gives -1).
int rsign();
int sign(double n);
// A real from min up to, not including, max.
double prandom(double min, double max);

// One draw from 0 to the total weight, then the weights are taken off in order; the first key at
// which the rest is 0 or less wins, else the last key (none for no entries).
std::optional<std::string> weightedRandom(const std::vector<std::pair<std::string, double>>& choices);
// The same over records, whose field `cString` holds the weight (a missing one counts as 0).
std::optional<std::string> weightedRandom(const std::vector<std::pair<std::string, engine::Json>>& choices,
                                          const std::string& cString);

// Where the segments a-b and c-d meet, ends included; none for parallel or collinear ones.
std::optional<Point> checkSegmentIntersect(const Point& a, const Point& b, const Point& c, const Point& d);

struct IntersectResult {
    std::optional<Point> point;
    std::string message; // why there is no point
};
IntersectResult findIntersect(double l1p1x, double l1p1y, double l1p2x, double l1p2y, double l2p1x,
                              double l2p1y, double l2p2x, double l2p2y, bool seg1 = false, bool seg2 = false);

Point midPoint(const std::vector<Point>& points);
// Sums of x and of y of a flat coordinate list, each divided by half its length.
std::pair<double, double> midPointOfShape(const std::vector<double>& pts);

struct SideResult {
    bool onRight = false;
    double product = 0;
};
SideResult isOnRight(const Point& north, const Point& south, const Point& point);
// The mirror image in the line north-south; a line of one point gives the point itself.
Point reflect(const Point& north, const Point& south, const Point& point);
double polygonArea(const std::vector<Point>& points);
// Even-odd test; a point on an edge falls by the edge rule.
bool pointInPolygon(const std::vector<Point>& points, const Point& dot);
bool pointInPolygons(const std::vector<std::vector<Point>>& polygons, const Point& dot);

// The corner test of isPolygonConcave: before, vertex, after.
using CornerTest = std::function<bool(const Point&, const Point&, const Point&)>;
// None with fewer than 3 vertices; true when every corner passes.
std::optional<bool> isPolygonConcave(const std::vector<Point>& points, const CornerTest& isPointConcave);

struct LineHit {
    Point point;
    int lineIndex = 0; // 1 for the first edge, 3 for the second, and so on
};
// The segment a-b against the edges of a flat coordinate list, the closing edge left out;
// sorted, the farthest from a comes first.
std::vector<LineHit> polygonLineIntersection(const std::vector<double>& polygon, const Point& a,
                                             const Point& b, bool sort = false);

} // namespace game::legacy::math
