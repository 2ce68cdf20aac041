/*
 * Geometry, interpolation and random draws as free functions that keep no state of their own; the
 * random ones draw on engine::Random. Both weightedRandom overloads end in drawByWeights, and
 * polygonLineIntersection runs checkSegmentIntersect on each edge it visits. Angles are radians
 * where a bare atan2 is returned, but degrees in angleBetween and angleDiff.
 */
#include "game/legacy/helpers/LegacyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/system/Random.h"

namespace game::legacy::math {

double averageAngles(const std::vector<double>& angles) {
    double sines = 0;
    double cosines = 0;
    for (double a : angles) {
        sines += std::sin(a);
        cosines += std::cos(a);
    }
    // Adding unit vectors avoids the jump at a full turn: the radians for 350 and 10 degrees
    // average to about 0, not to 180 degrees.
    return std::atan2(sines, cosines);
}

double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

double dist3(double x1, double y1, double z1, double x2, double y2, double z2) {
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double angle(double x1, double y1, double x2, double y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

double angleBetween(const Point& src, const Point& dst) {
    // Equal x would divide by zero in the slope below, so straight up and down are settled here.
    if (src.x == dst.x) return dst.y > src.y ? 180 : 0;
    const double degrees = std::atan((dst.y - src.y) / (dst.x - src.x)) * 180 / std::numbers::pi;
    // atan cannot tell left from right, so the side picks the shift: an offset of (1, 1) gives 45
    // + 90 = 135, and (-1, 1) gives -45 - 90 = -135.
    return src.x < dst.x ? degrees + 90 : degrees - 90;
}

double angleDiff(double target, double source) {
    // Target 10 and source 350 give -340, which becomes 20, the short way round.
    double d = target - source;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

double round(double n, int deci) {
    const double scale = std::pow(10.0, deci);
    // With deci 1, 1.25 becomes floor(12.5 + 0.5) / 10 = 1.3.
    return std::floor(n * scale + 0.5) / scale;
}

double multiple(double n, double size) {
    // At size 10, 15 gives 20 and -15 gives -10, as halves go up. A size of 0 is not allowed for,
    // since n is divided by it.
    return round(n / size) * size;
}

double clamp(double low, double n, double high) {
    return std::min(std::max(low, n), high);
}

double lerp(double a, double b, double t) {
    // At t = 1 this form gives exactly b, while lerp2 can miss it by a rounding error.
    return (1 - t) * a + t * b;
}

double lerp2(double a, double b, double t) {
    return a + (b - a) * t;
}

double cerp(double a, double b, double t) {
    // The cosine flattens both ends: t = 0.25 gives f of about 0.146, so 0 to 100 has reached only
    // 14.6 where lerp gives 25.
    const double f = (1 - std::cos(t * std::numbers::pi)) * 0.5;
    return a * (1 - f) + b * f;
}

Normalized normalize(double x, double y) {
    const double length = std::sqrt(x * x + y * y);
    if (length == 0) return {};
    return {x / length, y / length, length};
}

int rsign() {
    return engine::Random::between(0, 1) == 0 ? -1 : 1;
}

int sign(double n) {
    return n > 0 ? 1 : (n < 0 ? -1 : 0);
}

double prandom(double min, double max) {
    return engine::Random::unit() * (max - min) + min;
}

namespace {

std::optional<std::string> drawByWeights(const std::vector<std::pair<std::string, double>>& choices) {
    double total = 0;
    for (const auto& choice : choices)
        total += choice.second;
    double rest = static_cast<double>(engine::Random::between(0, total));
    for (const auto& choice : choices) {
        rest -= choice.second;
        // With weights 2 and 3, a draw of 2 leaves 0 and takes the first key; a draw of 3 leaves
        // 1, then -2, and takes the second.
        if (rest <= 0) return choice.first;
    }
    if (choices.empty()) return std::nullopt;
    return choices.back().first;
}

} // namespace

std::optional<std::string> weightedRandom(const std::vector<std::pair<std::string, double>>& choices) {
    return drawByWeights(choices);
}

std::optional<std::string> weightedRandom(const std::vector<std::pair<std::string, engine::Json>>& choices,
                                          const std::string& cString) {
    std::vector<std::pair<std::string, double>> weights;
    weights.reserve(choices.size());
    for (const auto& [key, record] : choices) {
        double weight = 0;
        if (record.is_object()) {
            const auto it = record.find(cString);
            if (it != record.end() && it->is_number()) weight = it->get<double>();
        }
        // A record without a usable weight stays in the list at 0, so the order and the last-key
        // fallback are those of the input.
        weights.emplace_back(key, weight);
    }
    return drawByWeights(weights);
}

std::optional<Point> checkSegmentIntersect(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double den = (d.y - c.y) * (b.x - a.x) - (d.x - c.x) * (b.y - a.y);
    if (den == 0) return std::nullopt;
    // ua and ub are the fractions along a-b and c-d where the full lines cross. For (0, 0)-(4, 0)
    // and (1, -1)-(1, 1), den is 8, ua 0.25 and ub 0.5, so they meet at (1, 0).
    const double ua = ((d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x)) / den;
    const double ub = ((b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x)) / den;
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1) return std::nullopt;
    return Point{a.x + ua * (b.x - a.x), a.y + ua * (b.y - a.y)};
}

namespace {

bool inBox(double x, double y, double x1, double y1, double x2, double y2) {
    return x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
}

} // namespace

IntersectResult findIntersect(double l1p1x, double l1p1y, double l1p2x, double l1p2y, double l2p1x,
                              double l2p1y, double l2p2x, double l2p2y, bool seg1, bool seg2) {
    // Each line is put as a * x + b * y = c and the pair solved by determinants. The lines are
    // endless unless seg1 or seg2 limits the point to the box of that line's two ends.
    const double a1 = l1p2y - l1p1y, b1 = l1p1x - l1p2x, c1 = a1 * l1p1x + b1 * l1p1y;
    const double a2 = l2p2y - l2p1y, b2 = l2p1x - l2p2x, c2 = a2 * l2p1x + b2 * l2p1y;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0) return {std::nullopt, "The lines are parallel."};
    const double x = (b2 * c1 - b1 * c2) / det;
    const double y = (a1 * c2 - a2 * c1) / det;
    if ((seg1 && !inBox(x, y, l1p1x, l1p1y, l1p2x, l1p2y)) ||
        (seg2 && !inBox(x, y, l2p1x, l2p1y, l2p2x, l2p2y)))
        return {std::nullopt, "The lines don't intersect."};
    return {Point{x, y}, ""};
}

Point midPoint(const std::vector<Point>& points) {
    Point sum;
    for (const auto& p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    // Needs at least one point, since the sums are divided by the count. This is the mean of the
    // vertices, not the centre of the area.
    const double count = static_cast<double>(points.size());
    return {sum.x / count, sum.y / count};
}

std::pair<double, double> midPointOfShape(const std::vector<double>& pts) {
    double xs = 0, ys = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
        xs += pts[i];
        ys += pts[i + 1];
    }
    const double half = static_cast<double>(pts.size()) / 2;
    return {xs / half, ys / half};
}

SideResult isOnRight(const Point& north, const Point& south, const Point& point) {
    // A cross product: north (0, 0), south (0, 10) and point (-5, 5) give 50, so right. A point on
    // the line gives 0 and counts as not on the right.
    const double product =
        (south.x - north.x) * (point.y - north.y) - (south.y - north.y) * (point.x - north.x);
    return {product > 0, product};
}

Point reflect(const Point& north, const Point& south, const Point& point) {
    const double u = south.y - north.y;
    const double v = north.x - south.x;
    const double lengthSquared = u * u + v * v;
    if (lengthSquared == 0) return point;
    // (u, v) is perpendicular to the line, and t is the point's distance from it in lengths of
    // that vector. Going back twice that far mirrors it: across (0, 0)-(0, 10), point (3, 4) has t
    // = 0.3 and lands on (-3, 4).
    const double t = (u * (point.x - north.x) + v * (point.y - north.y)) / lengthSquared;
    return {point.x - 2 * u * t, point.y - 2 * v * t};
}

double polygonArea(const std::vector<Point>& points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& pi = points[i];
        // The size is added before 1 is taken off, so the unsigned index of vertex 0 wraps to the
        // last vertex.
        const Point& pj = points[(i + points.size() - 1) % points.size()];
        sum += (pj.x + pi.x) * (pj.y - pi.y);
    }
    // The sign of the sum depends only on the winding direction, so it is dropped: a 2 by 2 square
    // sums to -8 or 8 and gives 4.
    return std::abs(sum / 2);
}

bool pointInPolygon(const std::vector<Point>& points, const Point& dot) {
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& pi = points[i];
        const Point& pj = points[(i + points.size() - 1) % points.size()];
        // One end must have a strictly smaller y and the other an equal or larger one. An outline
        // passing through a vertex level with the dot is thus counted once, and a horizontal edge,
        // which would make the divisor below 0, is left out.
        const bool straddles = (pi.y < dot.y && pj.y >= dot.y) || (pj.y < dot.y && pi.y >= dot.y);
        // Only crossings at a smaller x than the dot flip the result; the test on the ends first
        // drops edges lying wholly beyond it.
        if (straddles && (pi.x <= dot.x || pj.x <= dot.x) &&
            pi.x + (dot.y - pi.y) / (pj.y - pi.y) * (pj.x - pi.x) < dot.x)
            inside = !inside;
    }
    return inside;
}

bool pointInPolygons(const std::vector<std::vector<Point>>& polygons, const Point& dot) {
    return std::any_of(polygons.begin(), polygons.end(),
                       [&](const std::vector<Point>& polygon) { return math::pointInPolygon(polygon, dot); });
}

std::optional<bool> isPolygonConcave(const std::vector<Point>& points, const CornerTest& isPointConcave) {
    const std::size_t n = points.size();
    if (n < 3) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap round, so the first vertex is tested with the last one before it.
        // The first corner that fails ends the search.
        if (!isPointConcave(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) return false;
    }
    return true;
}

std::vector<LineHit> polygonLineIntersection(const std::vector<double>& polygon, const Point& a,
                                             const Point& b, bool sort) {
    std::vector<LineHit> hits;
    // Positions counted from 1, as the edge index is reported.
    for (std::size_t i = 1; i + 3 <= polygon.size(); i += 2) {
        // Three vertices are six numbers, so i takes 1 and 3 and two edges are tested. Repeating
        // the first vertex at the end of the list adds the closing edge.
        const Point start{polygon[i - 1], polygon[i]};
        const Point end{polygon[i + 1], polygon[i + 2]};
        if (auto hit = checkSegmentIntersect(a, b, start, end)) hits.push_back({*hit, static_cast<int>(i)});
    }
    if (sort) {
        // A stable sort keeps edge order for equal distances, as when a-b passes through a vertex
        // shared by two edges.
        std::stable_sort(hits.begin(), hits.end(), [&](const LineHit& l, const LineHit& r) {
            return dist(a.x, a.y, l.point.x, l.point.y) > dist(a.x, a.y, r.point.x, r.point.y);
        });
    }
    return hits;
}

} // namespace game::legacy::math
