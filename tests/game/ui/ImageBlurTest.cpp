/*
 * Checks a picture whose blur is made of faint copies shifted to either side of it. Each test
 * starts the game, builds the blur on a fresh group and reads offsets, alphas and visibility
 * straight from the objects. The copies sit in one flat list, the right one before the left one in
 * each pair, and the tests index it on that basis.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/ui/ImageBlur.h"

namespace {

using game::ImageBlur;

constexpr const char* PICTURE = "Backgrounds/brannock bg NEW.png";

class ImageBlurTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    engine::GroupPtr layer;
};

TEST_F(ImageBlurTest, CopiesStandInPairsToEitherSideFadingOutward) {
    struct Case {
        std::optional<int> steps;
        std::optional<float> stepSize;
        std::vector<float> offsets; // of the right-hand copy of each pair
        std::vector<float> alphas;
    };
    // An odd step count rounds up to whole pairs: 7 gives 4 pairs, so 8 copies. With n pairs, pair
    // p (from 1) has alpha 0.25 * (1 - (2p - 1) / 2n); for 10 steps n is 5, so pair 1 gets 0.25 *
    // 0.9 = 0.225. Leaving both arguments out gives 4 pairs spaced 1 apart.
    const std::vector<Case> cases = {
        {10, 2, {2, 4, 6, 8, 10}, {0.225f, 0.175f, 0.125f, 0.075f, 0.025f}},
        {std::nullopt, std::nullopt, {1, 2, 3, 4}, {0.21875f, 0.15625f, 0.09375f, 0.03125f}},
        {7, 3, {3, 6, 9, 12}, {0.21875f, 0.15625f, 0.09375f, 0.03125f}},
        {1, 5, {5}, {0.125f}},
        {0, 1, {}, {}},
    };
    for (const auto& c : cases) {
        auto blur = ImageBlur::create(layer.get(), PICTURE, 667, 375, c.steps, c.stepSize);
        const std::string label = std::to_string(c.steps.value_or(-1));
        ASSERT_TRUE(blur->image) << label;
        EXPECT_EQ(blur->parent(), layer.get());
        EXPECT_FLOAT_EQ(blur->image->alpha, 1);
        EXPECT_EQ(blur->steps, int(c.offsets.size() * 2)) << label;
        // A wrong count ends the test here, because the loop below indexes two copies for each
        // expected pair.
        ASSERT_EQ(blur->images.size(), c.offsets.size() * 2) << label;
        EXPECT_EQ(blur->numChildren(), 1 + blur->images.size());
        EXPECT_EQ(blur->child(0), blur->image) << "the sharp picture lies under its copies";
        for (size_t p = 0; p < c.offsets.size(); ++p) {
            const auto& right = blur->images[2 * p];
            const auto& left = blur->images[2 * p + 1];
            EXPECT_FLOAT_EQ(right->x, c.offsets[p]) << label << " pair " << p + 1;
            EXPECT_FLOAT_EQ(left->x, -c.offsets[p]) << label << " pair " << p + 1;
            EXPECT_NEAR(right->alpha, c.alphas[p], 1e-6) << label << " pair " << p + 1;
            EXPECT_NEAR(left->alpha, c.alphas[p], 1e-6) << label << " pair " << p + 1;
        }
        EXPECT_FALSE(blur->isBlurHidden);
        blur->Remove();
    }
}

TEST_F(ImageBlurTest, HidingAndShowingTheBlurKeepsTheCopiesInPlace) {
    auto blur = ImageBlur::create(layer.get(), PICTURE, 667, 375, 10, 2);
    blur->HideBlur();
    EXPECT_TRUE(blur->isBlurHidden);
    EXPECT_TRUE(blur->image->isVisible);
    for (const auto& copy : blur->images)
        EXPECT_FALSE(copy->isVisible);
    blur->ShowBlur();
    EXPECT_FALSE(blur->isBlurHidden);
    for (const auto& copy : blur->images)
        EXPECT_TRUE(copy->isVisible);
    // Index 8 is 2 * 4, the right-hand copy of the fifth pair, so it stands at 5 * 2 = 10.
    EXPECT_FLOAT_EQ(blur->images[8]->x, 10);
    EXPECT_NEAR(blur->images[8]->alpha, 0.025f, 1e-6);
}

TEST_F(ImageBlurTest, RemoveTakesTheCopiesAndTheGroup) {
    auto blur = ImageBlur::create(layer.get(), PICTURE, 667, 375);
    // A separate list, so the copies can still be asked after Remove whatever it does to the
    // blur's own.
    auto copies = blur->images;
    blur->Remove();
    EXPECT_TRUE(blur->isRemoved());
    EXPECT_EQ(layer->numChildren(), 0u);
    for (const auto& copy : copies)
        EXPECT_TRUE(copy->isRemoved());
}

// Without a picture there are no copies either, yet hiding, showing and removing must still work.
TEST_F(ImageBlurTest, AMissingPictureLeavesAnEmptyGroup) {
    auto blur = ImageBlur::create(layer.get(), "Backgrounds/nowhere.png", 667, 375);
    EXPECT_FALSE(blur->image);
    EXPECT_TRUE(blur->images.empty());
    blur->HideBlur();
    blur->ShowBlur();
    blur->Remove();
    EXPECT_EQ(layer->numChildren(), 0u);
}

} // namespace
