#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One row of the guided tutorial: the screen that shows it, its pages, and when the screen takes over.
struct TutorialRow {
    std::string scene; // the scene label of the screen, e.g. "Main Menu"
    // The pages on whose arrival the panel hands control to the screen.
    std::vector<int> sequenceTrigger;
    // True: the screen shows the shopkeeper's panel first; false: its guided step starts at once.
    bool text = false;
    // The trigger name that must be present for the row to be offered; none for no condition.
    std::optional<std::string> trigger;
    // The pages, each one or two lines; a page whose only line is empty is a blank page.
    std::vector<std::vector<std::string>> textData;
};

// The longest line a page may hold.
inline constexpr std::size_t TUTORIAL_LINE_MAX = 44;
// Rows 1 to this number are the sequence the screens scan; the welcome rows stand apart.
inline constexpr int TUTORIAL_SEQUENCE_ROWS = 35;
inline constexpr int ALPHA_WELCOME_ROW = 101;
inline constexpr int BETA_WELCOME_ROW = 102;

// Rows 1 to 35 and the welcome rows 101 and 102, by number.
const std::map<int, TutorialRow>& tutorialData();
// The row of that number, or nullptr.
const TutorialRow* findTutorialRow(int row);

// What is wrong with one row: a panel that never hands over, pages of no or too many lines, lines
// too long, words on a row without a panel. Empty when nothing is.
std::vector<std::string> tutorialRowProblems(int number, const TutorialRow& row);
// The same over the whole of tutorialData.
std::vector<std::string> tutorialDataProblems();

} // namespace game
