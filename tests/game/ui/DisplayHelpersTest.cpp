/*
 * Checks two small display helpers: blockTouch has to claim a touch in each of its phases, and
 * isDisplayObject has to turn false once an object is removed or gone.
 */
#include "game/ui/DisplayHelpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Group.h"

namespace game {
namespace {

TEST(DisplayHelpersTest, BlockTouchClaimsEveryPhase) {
    for (const char* phase : {"began", "moved", "ended", "cancelled"}) {
        engine::TouchEvent event;
        event.phase = phase;
        EXPECT_TRUE(blockTouch(event)) << phase;
    }
    // It is a touch listener as the display objects take them.
    engine::DisplayObject::TouchListener listener = blockTouch;
    engine::TouchEvent event;
    EXPECT_TRUE(listener(event));
}

TEST(DisplayHelpersTest, IsDisplayObjectIsFalseForNoneAndRemovedObjects) {
    EXPECT_FALSE(isDisplayObject(engine::DisplayObjectPtr{}));
    auto group = std::make_shared<engine::Group>();
    engine::DisplayObjectRef ref = group;
    EXPECT_TRUE(isDisplayObject(group));
    EXPECT_TRUE(isDisplayObject(ref));
    group->removeSelf();
    EXPECT_FALSE(isDisplayObject(group));
    // Only the ref is left in this test now; asking it must still work and answer false.
    group.reset();
    EXPECT_FALSE(isDisplayObject(ref));
}

} // namespace
} // namespace game
