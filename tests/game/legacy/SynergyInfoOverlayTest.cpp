/*
 * Opens the synergy overlay above a recording scene and checks the texts it shows, and that
 * closing it by backdrop or back key leaves no overlay behind.
 */
#include <gtest/gtest.h>

#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/scenes/SynergyInfoOverlay.h"

namespace {

using namespace game::legacy;

class SynergyInfoOverlayTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override { startBeneath(LegacyModel{}); }
    // The assertions end this helper, not the calling test. The wait lets the opening finish
    // before the overlay is looked up. The overlay is handed the name "Stinger", yet its title
    // must say "Dagger".
    void open(std::vector<SynergyRow> rows) {
        ASSERT_TRUE(game::openScreen("Old.SynergyInfoOverlay", {.kind = game::ScreenKind::Overlay},
                                     SynergyInfoOverlay::Args{std::move(rows), "Stinger"}));
        rt->advance(500);
        ASSERT_NE(rt->core().scenes().overlay(), nullptr);
    }
    std::vector<std::string> texts() {
        return gametest::visibleTexts(*rt->core().scenes().overlay()->view());
    }
};

TEST_F(SynergyInfoOverlayTest, OneCardPerRowUnderTheTemplatesTitle) {
    const auto& rows = synergyData();
    // The three rows cover the different card contents: a skill, a family entry shown as "Any
    // Fang", and a second stat.
    open({rows[0], rows[1], rows[6]});
    const auto shown = texts();
    for (const char* text : {"Dagger Synergies", "Fiery", "Spider Fang", "Atk +3", "'Slash'", "Poisonous",
                             "Any Fang", "Tough", "Def +2", "Mdef +2"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    legacytest::shot(*harness, "legacy-synergy-info.png");
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    // The backdrop closes it and hands nothing beneath.
    harness->tapPoint(0.5f * game::W_, 0.95f * game::H_);
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SynergyInfoOverlayTest, NoRowsShowTheTitleOnly) {
    open({});
    // An exact comparison, so a stray card or label would fail it too.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Dagger Synergies"}));
    harness->back();
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
}

} // namespace
