/*
 * Checks the easing functions, which map progress t from 0 to 1 to an eased value, in four ways:
 * the end points, known values in between, the mirror rule between in and out forms, and the
 * symmetry of the in-out forms. Tables pair a function pointer with its name so one loop can run
 * many curves, and SCOPED_TRACE puts that name in a failure. The tables are written by hand, so a
 * new easing is tested only once it is added to them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Easing.h"

namespace engine {
namespace {

struct Named {
    const char* name;
    float (*fn)(float);
};

// The end point test runs over this list alone. outBounce has no in form here, so it is also
// absent from the mirror pairs below.
const Named ALL[] = {
    {"linear", easing::linear},         {"inQuad", easing::inQuad},   {"outQuad", easing::outQuad},
    {"inOutQuad", easing::inOutQuad},   {"inCubic", easing::inCubic}, {"outCubic", easing::outCubic},
    {"inOutCubic", easing::inOutCubic}, {"inQuart", easing::inQuart}, {"outQuart", easing::outQuart},
    {"inOutQuart", easing::inOutQuart}, {"inQuint", easing::inQuint}, {"outQuint", easing::outQuint},
    {"inOutQuint", easing::inOutQuint}, {"inExpo", easing::inExpo},   {"outExpo", easing::outExpo},
    {"inOutExpo", easing::inOutExpo},   {"inSine", easing::inSine},   {"outSine", easing::outSine},
    {"inOutSine", easing::inOutSine},   {"outBack", easing::outBack}, {"inBack", easing::inBack},
    {"outBounce", easing::outBounce},
};

// An animation must start and finish exactly on its values. The tolerance is tight enough to
// matter: the plain formula 2^(10(t-1)) gives about 0.001 at t = 0, which would fail for inExpo.
TEST(Easing, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (const auto& e : ALL) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.fn(0), 0, 1e-6);
        EXPECT_NEAR(e.fn(1), 1, 1e-6);
    }
}

TEST(Easing, ValuesTable) {
    struct Case {
        const char* name;
        float (*fn)(float);
        float t, expected;
    };
    // The values follow from the usual formulas. outQuart at 0.2 is 1 - 0.8^4 = 0.5904, and
    // inOutQuad at 0.25 is 2 * 0.25^2 = 0.125. In-out curves have a row on both sides of the
    // middle because each half has its own formula. The back curves leave the 0 to 1 range on
    // purpose, and the three bounce rows fall on three different arcs.
    const Case cases[] = {
        {"linear", easing::linear, 0.25f, 0.25f},
        {"linear", easing::linear, 0.8f, 0.8f},
        {"inQuad", easing::inQuad, 0.5f, 0.25f},
        {"outQuad", easing::outQuad, 0.5f, 0.75f},
        {"inOutQuad", easing::inOutQuad, 0.25f, 0.125f},
        {"inOutQuad", easing::inOutQuad, 0.75f, 0.875f},
        {"inCubic", easing::inCubic, 0.5f, 0.125f},
        {"outCubic", easing::outCubic, 0.5f, 0.875f},
        {"inOutCubic", easing::inOutCubic, 0.25f, 0.0625f},
        {"inOutCubic", easing::inOutCubic, 0.75f, 0.9375f},
        {"inQuart", easing::inQuart, 0.5f, 0.0625f},
        {"inQuart", easing::inQuart, 0.2f, 0.0016f},
        {"outQuart", easing::outQuart, 0.5f, 0.9375f},
        {"outQuart", easing::outQuart, 0.2f, 0.5904f},
        {"inOutQuart", easing::inOutQuart, 0.25f, 0.03125f},
        {"inOutQuart", easing::inOutQuart, 0.75f, 0.96875f},
        {"inQuint", easing::inQuint, 0.5f, 0.03125f},
        {"outQuint", easing::outQuint, 0.5f, 0.96875f},
        {"inOutQuint", easing::inOutQuint, 0.25f, 0.015625f},
        {"inOutQuint", easing::inOutQuint, 0.5f, 0.5f},
        {"inOutQuint", easing::inOutQuint, 0.75f, 0.984375f},
        {"inExpo", easing::inExpo, 0.5f, 0.03125f},
        {"outExpo", easing::outExpo, 0.1f, 0.5f},
        {"outExpo", easing::outExpo, 0.5f, 0.96875f},
        {"inOutExpo", easing::inOutExpo, 0.25f, 0.015625f},
        {"inOutExpo", easing::inOutExpo, 0.75f, 0.984375f},
        {"inSine", easing::inSine, 0.5f, 1 - std::sqrt(0.5f)},
        {"outSine", easing::outSine, 0.5f, std::sqrt(0.5f)},
        {"inOutSine", easing::inOutSine, 0.5f, 0.5f},
        {"inOutSine", easing::inOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {"outBack", easing::outBack, 0.5f, 1.0876975f},
        {"inBack", easing::inBack, 0.5f, -0.0876975f},
        {"outBounce", easing::outBounce, 0.2f, 0.3025f},
        {"outBounce", easing::outBounce, 0.5f, 0.765625f},
        {"outBounce", easing::outBounce, 0.9f, 0.988125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.t << ")");
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-5);
    }
}

// An out curve is its in curve turned half a circle: out(t) = 1 - in(1 - t). For quad at t = 0.3,
// in(0.7) is 0.49 and out(0.3) is 0.51. In each pair the in form comes first, as the check below
// relies on.
TEST(Easing, InAndOutMirrorEachOther) {
    const Named pairs[][2] = {
        {{"inQuad", easing::inQuad}, {"outQuad", easing::outQuad}},
        {{"inCubic", easing::inCubic}, {"outCubic", easing::outCubic}},
        {{"inQuart", easing::inQuart}, {"outQuart", easing::outQuart}},
        {{"inQuint", easing::inQuint}, {"outQuint", easing::outQuint}},
        {{"inExpo", easing::inExpo}, {"outExpo", easing::outExpo}},
        {{"inSine", easing::inSine}, {"outSine", easing::outSine}},
        {{"inBack", easing::inBack}, {"outBack", easing::outBack}},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0].name);
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(p[1].fn(t), 1 - p[0].fn(1 - t), 1e-5);
    }
}

TEST(Easing, InOutEasingsAreSymmetric) {
    const Named symmetric[] = {{"inOutQuad", easing::inOutQuad},   {"inOutCubic", easing::inOutCubic},
                               {"inOutQuart", easing::inOutQuart}, {"inOutQuint", easing::inOutQuint},
                               {"inOutExpo", easing::inOutExpo},   {"inOutSine", easing::inOutSine}};
    for (const auto& e : symmetric) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.fn(0.5f), 0.5f, 1e-5);
        // Samples below a half are enough, since each is checked against its partner above a half.
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(e.fn(1 - t), 1 - e.fn(t), 1e-5);
    }
}

} // namespace
} // namespace engine
