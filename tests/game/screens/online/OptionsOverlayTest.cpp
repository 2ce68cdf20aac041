/*
 * Opens the options from the shop front's cog and checks what a tap does to the settings, the
 * options file, the outgoing mail and links, and the panels stacked over the options. The fixture
 * puts the mail and link services into recording, so a test reads back what was handed to them.
 * The tests go through open(), which needs the shop front in view, and then tap by row, by text or
 * by screen point. The recording state is static and outlives a test, so set-up empties it and
 * tear-down switches it off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/system/Mailer.h"
#include "engine/system/Opener.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/assembly/Emailer.h"
#include "game/assembly/FileSaveService.h"
#include "game/content/TutorialData.h"
#include "game/screens/online/OptionsOverlay.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace {

using game::OptionsOverlay;

// The options over the shop front of a game past the save gate (row 14 seen: the back key works).
class OptionsOverlayTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        // Recording is on and empty before the game starts, so a test can compare the whole
        // recorded list and not just its end.
        engine::Opener::setRecording(true);
        engine::Opener::clearRecorded();
        engine::Mailer::setRecording(true);
        engine::Mailer::clearRecorded();
        startGame();
        rt->advance(300);
        // Past the shop front's tutorial rows before it shows.
        for (int row = 1; row <= game::TUTORIAL_SEQUENCE_ROWS; ++row)
            game::Game().tutorialViewed[size_t(row)] = 1;
        ASSERT_EQ(passWelcome(), "");
        rt->advance(300);
    }
    void TearDown() override {
        engine::Opener::setRecording(false);
        engine::Mailer::setRecording(false);
        GameFixture::TearDown();
    }
    // ASSERT returns from this helper alone: after a failure here the test body still runs on.
    void open() {
        ASSERT_EQ(harness->sceneName(), "MainMenu");
        ASSERT_EQ(harness->tapPoint(27, 26), "") << "the cog";
        rt->advance(600);
        ASSERT_EQ(harness->sceneName(), "OptionsOverlay");
    }
    // Null when no overlay is up or it is of another type, so use it after open() has confirmed
    // the scene.
    OptionsOverlay* overlay() { return dynamic_cast<OptionsOverlay*>(rt->core().scenes().overlay()); }
    // Reads the file whole. A missing file gives the same empty string as an empty one, which lets
    // a test delete the file and then look for a new write.
    std::string optionsFile() {
        const auto path =
            std::filesystem::path(engine::Paths::documentsDir()) / game::FileSaveService::OPTIONS_FILE_NAME;
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool sees(const std::string& text) { return harness->isTextVisible(text); }
    // The small button of a row, left column first: rows 0..2 on the left, 3..5 on the right.
    void tapRow(int row) {
        // Row 4, for example, is in the right column at 0.84 of the width, and 4 % 3 = 1 puts it
        // at half the height.
        const float x = (row < 3 ? 0.42f : 0.84f) * game::W_;
        const float ys[3] = {0.34f, 0.5f, 0.66f};
        ASSERT_EQ(harness->tapPoint(x, ys[row % 3] * game::H_), "");
        rt->advance(50);
    }
};

TEST_F(OptionsOverlayTest, EachSettingFlipsRelabelsAndIsWrittenAtOnce) {
    open();
    EXPECT_TRUE(sees("v0.07"));
    // With the old file gone, text found after the tap must come from a write made by that tap.
    std::filesystem::remove(std::filesystem::path(engine::Paths::documentsDir()) / "options.txt");
    tapRow(0);
    EXPECT_FALSE(game::Game().playMusic);
    EXPECT_EQ(rt->audio().getMasterVolume(), 0);
    EXPECT_TRUE(sees("Off"));
    EXPECT_NE(optionsFile(), "") << "written at once";
    // The music goes back on before the next row is tried, so the "Off" looked for there cannot be
    // this row's label.
    tapRow(0);
    EXPECT_EQ(rt->audio().getMasterVolume(), 1);

    tapRow(1);
    EXPECT_FALSE(game::Game().notifications);
    EXPECT_TRUE(sees("Off"));
    tapRow(1);
    EXPECT_TRUE(game::Game().notifications);

    EXPECT_TRUE(sees("Normal"));
    // Three taps go once round the speeds and end on the starting label. The file is deleted
    // before each tap, so each step has to write it again.
    for (const char* label : {"Fast", "Slow", "Normal"}) {
        std::filesystem::remove(std::filesystem::path(engine::Paths::documentsDir()) / "options.txt");
        tapRow(2);
        EXPECT_TRUE(sees(label)) << label;
        EXPECT_NE(optionsFile(), "") << label;
    }
    // The cloud session must not end up among the options.
    EXPECT_EQ(optionsFile().find("cloudSession"), std::string::npos);
}

TEST_F(OptionsOverlayTest, TheReportThePagesAndTheLinksGoOut) {
    open();
    tapRow(3);
    // Fatal on a wrong count, because the next checks index the first mail.
    ASSERT_EQ(engine::Mailer::recorded().size(), 1u);
    EXPECT_EQ(engine::Mailer::recorded()[0].form.to,
              (std::vector<std::string>{game::Emailer::supportAddress()}));
    EXPECT_NE(engine::Mailer::recorded()[0].form.subject.find("Brannock Heroes"), std::string::npos);
    tapRow(4);
    // The three link buttons share one line near the bottom, and the tap order from left to right
    // fixes the order expected below.
    for (float x : {0.4f, 0.5f, 0.6f}) {
        ASSERT_EQ(harness->tapPoint(x * game::W_, 0.83f * game::H_), "");
        rt->advance(50);
    }
    // The whole list is compared: the privacy page from row 4 comes first, then the three links,
    // and the mail from row 3 adds nothing here.
    EXPECT_EQ(engine::Opener::recorded(),
              (std::vector<std::string>{OptionsOverlay::privacyAddress(), OptionsOverlay::chatAddress(),
                                        OptionsOverlay::forumAddress(), OptionsOverlay::socialAddress()}));
}

TEST_F(OptionsOverlayTest, TheCreditsAndTheCloudPanelCloseBeforeTheOverlay) {
    open();
    tapRow(5);
    EXPECT_TRUE(overlay()->areCreditsOpen());
    for (const auto& line : OptionsOverlay::credits())
        EXPECT_TRUE(sees(line)) << line;
    EXPECT_FALSE(sees("Cloud Save")) << "the title is hidden under a sub-panel";
    // This point lies on the dark backdrop. It closes whatever is on top: the credits here, the
    // cloud panel further down, and the overlay itself when no panel is open.
    ASSERT_EQ(harness->tapPoint(10, 370), "");
    rt->advance(50);
    EXPECT_FALSE(overlay()->areCreditsOpen());
    EXPECT_TRUE(sees("Cloud Save"));

    tapRow(5);
    harness->back();
    rt->advance(50);
    EXPECT_EQ(harness->sceneName(), "OptionsOverlay");
    EXPECT_FALSE(overlay()->areCreditsOpen()) << "the back key closes the credits first";

    ASSERT_EQ(harness->tapText("Cloud Save"), "");
    rt->advance(50);
    EXPECT_TRUE(overlay()->isCloudSaveOpen());
    // No server answers here, so the panel offers "Refresh"; its controls lie over the options.
    EXPECT_EQ(harness->visibleTexts().back(), "Refresh") << "the panel on top";
    harness->back();
    rt->advance(50);
    EXPECT_EQ(harness->sceneName(), "OptionsOverlay");
    EXPECT_FALSE(overlay()->isCloudSaveOpen());
    EXPECT_TRUE(sees("Cloud Save"));
    // A tap on the panel's own backdrop closes it too; the back key then closes the overlay.
    ASSERT_EQ(harness->tapText("Cloud Save"), "");
    rt->advance(50);
    ASSERT_EQ(harness->tapPoint(10, 370), "");
    rt->advance(50);
    EXPECT_FALSE(overlay()->isCloudSaveOpen());
    EXPECT_TRUE(sees("Cloud Save"));
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
}

TEST_F(OptionsOverlayTest, TheDarkAreaClosesItAndTheTitleBarShowsAgain) {
    open();
    ASSERT_EQ(harness->tapPoint(10, 370), "");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_TRUE(app->globalGroup->isVisible);
    // Being visible is not enough: the group must also be the last child of the stage again.
    EXPECT_EQ(rt->core().stage().children().back(), app->globalGroup);
}

TEST_F(OptionsOverlayTest, WithTheCloudDisabledThereIsNoCloudSave) {
    // Set before open(), so the overlay is built with this status.
    app->cloudService.status = game::CloudService::Status::Disabled;
    open();
    EXPECT_FALSE(sees("Cloud Save"));
    // Shows that the overlay did draw its texts, so the missing "Cloud Save" is not just an empty
    // screen.
    EXPECT_TRUE(sees("Options"));
}

} // namespace
