// The tutorial pages: each row's structure, and the rules every page must keep.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game/content/TutorialData.h"

namespace game {
namespace {

// The expected build of one row. Pages are numbered from 1 in firesAt and blankPages, and a
// missing trigger means that the row itself must have none.
struct RowShape {
    int row;
    const char* scene;
    int pages;
    // A single page, although the row stores a list: the test expects that list to hold exactly
    // this one number. A row without pages still fires at 1.
    int firesAt;
    bool panel;
    std::optional<std::string> trigger;
    std::vector<int> blankPages;
};

// How each row is built: the screens rely on these by number.
const std::vector<RowShape> SHAPES = {
    {1, "Main Menu", 4, 4, true, {}, {}},
    {2, "Hero Menu", 3, 3, true, {}, {}},
    {3, "New Hero Menu", 1, 1, false, {}, {1}},
    {4, "Quest Menu", 2, 2, true, {}, {}},
    {5, "Quest Map Menu", 3, 2, true, {}, {3}},
    {6, "Battle Menu", 2, 2, true, {}, {}},
    {7, "Battle Menu", 3, 3, true, {}, {}},
    {8, "Battle Menu", 3, 3, true, {}, {}},
    {9, "Battle Menu", 3, 3, true, {}, {}},
    {10, "Crafter Menu", 2, 2, true, {}, {}},
    {11, "Crafter Menu", 2, 2, true, {}, {}},
    {12, "Crafting Menu", 2, 2, true, {}, {}},
    {13, "Craft Confirm Overlay", 2, 2, true, {}, {}},
    {14, "Crafter Menu", 3, 3, true, {}, {}},
    {15, "Crafter Menu", 0, 1, false, {}, {}},
    {16, "Main Menu", 0, 1, false, {}, {}},
    {17, "Hero Menu", 0, 1, false, "Stats Finished", {}},
    {18, "Quest Menu", 0, 1, false, {}, {}},
    {19, "Quest Menu", 2, 2, true, {}, {}},
    {20, "Provision Overlay", 3, 3, true, {}, {}},
    {21, "Worker Menu", 2, 2, true, {}, {}},
    {22, "Worker Menu", 2, 2, true, {}, {}},
    {23, "Worker Quest Menu", 0, 1, false, {}, {}},
    {24, "Main Menu", 2, 2, true, "Quest Board Intro", {}},
    {25, "Daily Quest Overlay", 2, 2, true, {}, {}},
    {26, "Main Menu", 0, 1, false, "Reach Lv 3", {}},
    {27, "Daily Quest Overlay", 0, 1, false, "Free Hero 1", {}},
    {28, "Crafter Menu", 2, 2, true, "2nd Crafter", {}},
    {29, "Hero Menu", 2, 2, true, "3rd Hero", {}},
    {30, "Crafter Menu", 2, 2, true, "All Crafters", {}},
    {31, "Hero Menu", 3, 3, true, "Hero Stats Intro", {3}},
    {32, "Hero Stats Menu", 3, 3, true, "Hero Skill Intro", {}},
    {33, "Main Menu", 4, 4, true, "Sell Tutorial", {4}},
    {34, "Inventory Overlay", 2, 2, true, "Sell Item", {2}},
    {35, "Hero Skills Overlay", 2, 2, true, "Manage Tutorial", {2}},
    {101, "Alpha Tutorial", 6, 6, true, {}, {6}},
    {102, "Beta Tutorial", 5, 5, true, {}, {5}},
};

// Blank means exactly one line, and that line empty. A page with no lines at all is malformed, not
// blank, and gives false here.
bool isBlank(const std::vector<std::string>& page) {
    return page.size() == 1 && page[0].empty();
}

TEST(TutorialData, EveryRowHasItsShape) {
    // Equal sizes, together with finding each listed number below, leave no room for a row that
    // SHAPES does not mention.
    EXPECT_EQ(tutorialData().size(), SHAPES.size());
    int pageTotal = 0;
    for (const auto& shape : SHAPES) {
        SCOPED_TRACE("row " + std::to_string(shape.row));
        const TutorialRow* row = findTutorialRow(shape.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->scene, shape.scene);
        EXPECT_EQ(int(row->textData.size()), shape.pages);
        EXPECT_EQ(row->sequenceTrigger, std::vector<int>{shape.firesAt});
        EXPECT_EQ(row->text, shape.panel);
        EXPECT_EQ(row->trigger, shape.trigger);
        std::vector<int> blank;
        // Positions count from 0 and page numbers from 1, hence the added one: in row 5 the blank
        // page at position 2 is recorded as page 3.
        for (size_t p = 0; p < row->textData.size(); ++p)
            if (isBlank(row->textData[p])) blank.push_back(int(p + 1));
        EXPECT_EQ(blank, shape.blankPages);
        pageTotal += int(row->textData.size());
    }
    // The sum over all rows, written out separately. Changing a row's page count and its entry in
    // SHAPES together still fails here until this number is updated too.
    EXPECT_EQ(pageTotal, 79);
    // Row numbers have a gap, running from 1 to 35 and then 101 and 102. The first number past the
    // run and the one before it must both find nothing.
    EXPECT_EQ(findTutorialRow(36), nullptr);
    EXPECT_EQ(findTutorialRow(0), nullptr);
}

TEST(TutorialData, PagesKeepTheirRules) {
    for (const auto& [n, row] : tutorialData()) {
        SCOPED_TRACE("row " + std::to_string(n));
        if (row.text) {
            // Page 1 never fires, and a panel that never fires holds the screen for good.
            ASSERT_FALSE(row.sequenceTrigger.empty());
            for (int page : row.sequenceTrigger) {
                EXPECT_GE(page, 2);
                // A page number beyond the last page would never be reached. With the lower bound
                // of 2, a row with a panel needs at least two pages.
                EXPECT_LE(page, int(row.textData.size()));
            }
            // A panel opens on page 1, so it must have something to say there.
            ASSERT_FALSE(row.textData.empty());
            EXPECT_FALSE(isBlank(row.textData[0]));
        }
        for (const auto& page : row.textData) {
            EXPECT_GE(page.size(), 1u);
            EXPECT_LE(page.size(), 2u);
            for (const auto& line : page) {
                // The length is counted in bytes. The next check allows only printable ASCII, so
                // bytes and characters come to the same number.
                EXPECT_LE(line.size(), TUTORIAL_LINE_MAX) << line;
                // Read as unsigned, because a byte above 0x7f could be negative as a plain char.
                // The accepted range runs from the space to the tilde.
                for (unsigned char c : line)
                    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
            }
        }
    }
    EXPECT_TRUE(tutorialDataProblems().empty());
}

// A row that breaks one rule, with a label that serves both as the printed value and as the source
// of the test's name.
struct BrokenRow {
    const char* what;
    TutorialRow row;
    const char* problem; // a part of the one problem expected
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const BrokenRow& c, std::ostream* os) {
    *os << c.what;
}

class TutorialRowCheck : public testing::TestWithParam<BrokenRow> {};

// The row number 7 is passed in only so that the message can be checked for it. Exactly one
// problem is expected, so each broken row must keep every other rule.
TEST_P(TutorialRowCheck, FindsTheFault) {
    auto found = tutorialRowProblems(7, GetParam().row);
    // The message is chosen with a test for emptiness, since found[0] does not exist when nothing
    // was reported.
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[0]);
    EXPECT_NE(found[0].find(GetParam().problem), std::string::npos) << found[0];
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(found[0].rfind("tutorial row 7", 0), 0u) << found[0];
}

// One character over the limit of 44. The accepted rows further down use a line of exactly 44 to
// hold the other side of the boundary.
const std::string LINE_45(45, 'a');

// The braces give scene, trigger pages, panel, trigger and pages, in that order. In "fires past
// the end", the row fires on page 3 but has two pages.
INSTANTIATE_TEST_SUITE_P(
    Faults, TutorialRowCheck,
    testing::Values(
        BrokenRow{"fires on page 1", {"Main Menu", {1}, true, {}, {{"a"}, {"b"}}}, "never reached"},
        BrokenRow{"fires past the end", {"Main Menu", {3}, true, {}, {{"a"}, {"b"}}}, "never reached"},
        BrokenRow{"no trigger page", {"Main Menu", {}, false, {}, {}}, "no trigger page"},
        BrokenRow{"three lines", {"Main Menu", {2}, true, {}, {{"a"}, {"b", "c", "d"}}}, "one or two"},
        BrokenRow{"no lines", {"Main Menu", {2}, true, {}, {{"a"}, {}}}, "one or two"},
        BrokenRow{"long line", {"Main Menu", {2}, true, {}, {{"a"}, {LINE_45}}}, "longer than 44"},
        BrokenRow{"words without a panel", {"Main Menu", {1}, false, {}, {{"hello"}}}, "without a panel"},
        BrokenRow{"half-empty page", {"Main Menu", {2}, true, {}, {{"a"}, {"b", ""}}}, "empty line"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, and the names must differ.
        // "half-empty page" becomes "half_empty_page", so two labels that differ only in
        // punctuation would collide.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Sound rows at the edges of the rules: a line of full length with a blank last page, a single
// blank page without a panel, and no pages at all. The last two may fire on page 1 because they
// open no panel.
TEST(TutorialRowCheck, AcceptsSoundRows) {
    EXPECT_TRUE(
        tutorialRowProblems(1, {"Main Menu", {2}, true, {}, {{"a", std::string(44, 'b')}, {""}}}).empty());
    EXPECT_TRUE(tutorialRowProblems(3, {"New Hero Menu", {1}, false, {}, {{""}}}).empty());
    EXPECT_TRUE(tutorialRowProblems(15, {"Crafter Menu", {1}, false, {}, {}}).empty());
}

} // namespace
} // namespace game
