#include <gtest/gtest.h>

#include <cmath>

#include "engine/system/Random.h"
#include "game/legacy/helpers/BattleFunctions.h"
#include "game/legacy/helpers/LegacyMath.h"

namespace {

namespace lm = game::legacy::math;
using engine::Random;
using lm::Point;

struct ScriptGuard {
    explicit ScriptGuard(std::vector<Random::ScriptedDraw> draws) { Random::script(std::move(draws)); }
    ~ScriptGuard() {
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        Random::clearScript();
    }
};

TEST(LegacyHelpers, NumberFunctions) {
    struct Case {
        double got, want;
        const char* what;
    };
    const std::vector<Case> cases{
        {game::legacy::calcRealSpeed(0), 10, "calcRealSpeed 0"},
        {game::legacy::calcRealSpeed(50), 20, "calcRealSpeed 50"},
        {game::legacy::calcRealSpeed(100), 30, "calcRealSpeed 100"},
        {game::legacy::calcRealSpeed(150), 40, "calcRealSpeed 150"},
        {lm::round(2.5), 3, "round 2.5"},
        {lm::round(-2.5), -2, "round -2.5"},
        {lm::round(1.234, 2), 1.23, "round 1.234, 2"},
        {lm::multiple(26), 30, "multiple 26"},
        {lm::multiple(26, 4), 28, "multiple 26, 4"},
        {lm::multiple(-25), -20, "multiple -25"},
        {lm::angleDiff(350, 10), -20, "angleDiff 350, 10"},
        {lm::angleDiff(10, 350), 20, "angleDiff 10, 350"},
        {lm::angleDiff(900, 0), 540, "angleDiff 900, 0"},
        {lm::angleBetween({0, 0}, {1, 0}), 90, "angleBetween right"},
        {lm::angleBetween({0, 0}, {-1, 0}), -90, "angleBetween left"},
        {lm::angleBetween({0, 0}, {1, 1}), 135, "angleBetween down right"},
        {lm::angleBetween({0, 0}, {0, 5}), 180, "angleBetween below"},
        {lm::angleBetween({0, 0}, {0, -5}), 0, "angleBetween above"},
        {lm::angleBetween({0, 0}, {0, 0}), 0, "angleBetween on the spot"},
        {lm::clamp(1, 5, 3), 3, "clamp 1, 5, 3"},
        {lm::clamp(5, 1, 3), 3, "clamp 5, 1, 3"},
        {lm::cerp(0, 10, 0.5), 5, "cerp"},
        {lm::lerp(2, 4, 0.25), 2.5, "lerp"},
        {lm::lerp2(2, 4, 0.25), 2.5, "lerp2"},
        {static_cast<double>(lm::sign(0)), 0, "sign 0"},
        {static_cast<double>(lm::sign(-3)), -1, "sign -3"},
        {lm::averageAngles({}), 0, "averageAngles()"},
        {lm::dist(0, 0, 3, 4), 5, "dist"},
        {lm::dist3(0, 0, 0, 2, 3, 6), 7, "dist3"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;

    const auto unit = lm::normalize(3, 4);
    EXPECT_NEAR(unit.x, 0.6, 1e-12);
    EXPECT_NEAR(unit.y, 0.8, 1e-12);
    EXPECT_EQ(unit.length, 5);
    const auto zero = lm::normalize(0, 0);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.length, 0);
}

TEST(LegacyHelpers, LinesAndCrossings) {
    auto touch = lm::checkSegmentIntersect({0, 0}, {10, 0}, {10, 0}, {10, 10});
    ASSERT_TRUE(touch);
    EXPECT_EQ(*touch, (Point{10, 0}));
    EXPECT_FALSE(lm::checkSegmentIntersect({0, 0}, {10, 0}, {5, 0}, {15, 0}));
    auto cross = lm::checkSegmentIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0});
    ASSERT_TRUE(cross);
    EXPECT_EQ(*cross, (Point{5, 5}));

    auto parallel = lm::findIntersect(0, 0, 1, 0, 0, 1, 1, 1);
    EXPECT_FALSE(parallel.point);
    EXPECT_EQ(parallel.message, "The lines are parallel.");
    auto endless = lm::findIntersect(0, 0, 1, 1, 3, 0, 3, 1);
    ASSERT_TRUE(endless.point);
    EXPECT_EQ(*endless.point, (Point{3, 3}));
    auto onSegment = lm::findIntersect(0, 0, 1, 1, 3, 0, 3, 1, true);
    EXPECT_FALSE(onSegment.point);
    EXPECT_EQ(onSegment.message, "The lines don't intersect.");
}

TEST(LegacyHelpers, Polygons) {
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        Point dot;
        bool inside;
    };
    for (const auto& c :
         std::vector<Case>{{{5, 5}, true}, {{15, 5}, false}, {{10, 5}, true}, {{0, 5}, false}})
        EXPECT_EQ(lm::pointInPolygon(square, c.dot), c.inside) << c.dot.x << "," << c.dot.y;
    EXPECT_TRUE(lm::pointInPolygons({{{20, 20}, {30, 20}, {30, 30}}, square}, {5, 5}));
    EXPECT_FALSE(lm::pointInPolygons({square}, {-1, 5}));
    EXPECT_EQ(lm::polygonArea(square), 100);
    EXPECT_EQ(lm::midPoint(square), (Point{5, 5}));
    EXPECT_EQ(lm::midPointOfShape({0, 0, 10, 0, 10, 10, 0, 10}), (std::pair<double, double>{5, 5}));

    const auto right = lm::isOnRight({0, 0}, {0, 10}, {5, 5});
    EXPECT_FALSE(right.onRight);
    EXPECT_EQ(right.product, -50);
    const auto left = lm::isOnRight({0, 0}, {0, 10}, {-5, 5});
    EXPECT_TRUE(left.onRight);
    EXPECT_EQ(left.product, 50);

    EXPECT_EQ(lm::reflect({0, 0}, {1, 0}, {2, 3}), (Point{2, -3}));
    EXPECT_EQ(lm::reflect({1, 1}, {1, 1}, {2, 3}), (Point{2, 3}));

    const std::vector<double> flat{0, 0, 10, 0, 10, 10, 0, 10};
    const auto hits = lm::polygonLineIntersection(flat, {5, -5}, {5, 15}, true);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, (Point{5, 10}));
    EXPECT_EQ(hits[0].lineIndex, 5);
    EXPECT_EQ(hits[1].point, (Point{5, 0}));
    EXPECT_EQ(hits[1].lineIndex, 1);
    EXPECT_TRUE(lm::polygonLineIntersection(flat, {-5, 5}, {5, 5}, true).empty());

    int asked = 0;
    const auto everyCorner = [&](const Point&, const Point&, const Point&) { return ++asked > 0; };
    EXPECT_FALSE(lm::isPolygonConcave({{0, 0}, {1, 1}}, everyCorner));
    EXPECT_EQ(lm::isPolygonConcave(square, everyCorner), true);
    EXPECT_EQ(asked, 4);
    std::vector<Point> corners;
    const auto failsAtSecond = [&](const Point& before, const Point& vertex, const Point&) {
        corners.push_back(before);
        return vertex != square[1];
    };
    EXPECT_EQ(lm::isPolygonConcave(square, failsAtSecond), false);
    EXPECT_EQ(corners, (std::vector<Point>{{0, 10}, {0, 0}}));
}

TEST(LegacyHelpers, ScriptedDraws) {
    using Choices = std::vector<std::pair<std::string, double>>;
    {
        ScriptGuard draws({{0, 0, 0}});
        EXPECT_EQ(lm::weightedRandom(Choices{{"a", 0}}), "a");
    }
    {
        ScriptGuard draws({{0, 4, 1}, {0, 4, 2}});
        EXPECT_EQ(lm::weightedRandom(Choices{{"a", 1}, {"b", 3}}), "a");
        EXPECT_EQ(lm::weightedRandom(Choices{{"a", 1}, {"b", 3}}), "b");
    }
    {
        ScriptGuard draws({{0, 0, 0}});
        EXPECT_FALSE(lm::weightedRandom(Choices{}));
    }
    {
        ScriptGuard draws({{0, 2, 2}});
        const std::vector<std::pair<std::string, engine::Json>> records{{"a", {{"w", 2}}}, {"b", {{"w", 0}}}};
        EXPECT_EQ(lm::weightedRandom(records, "w"), "a");
    }
    {
        // Negative weights leave a rest above 0 at every key: the last key walked wins.
        ScriptGuard draws({{-3, 0, 0}});
        EXPECT_EQ(lm::weightedRandom(Choices{{"a", -1}, {"b", -2}}), "b");
    }
    {
        ScriptGuard draws({{0, 1, 0}, {0, 1, 1}, Random::ScriptedDraw::unit(0.5)});
        EXPECT_EQ(lm::rsign(), -1);
        EXPECT_EQ(lm::rsign(), 1);
        EXPECT_EQ(lm::prandom(2, 6), 4);
    }
}

} // namespace
