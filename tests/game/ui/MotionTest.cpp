/*
 * Pins the modal transition to a time of 100 and the outQuart curve, compared at four points.
 */
#include "game/ui/Motion.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(UIDataTest, ModalMotion) {
    EXPECT_EQ(modalTransitionTime, 100);
    const engine::Easing easing = modalTransition;
    for (float t : {0.f, 0.25f, 0.5f, 1.f})
        EXPECT_FLOAT_EQ(easing(t), engine::easing::outQuart(t)) << t;
}

} // namespace
} // namespace game
