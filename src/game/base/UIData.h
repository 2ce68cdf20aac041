#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/system/Color.h"
#include "game/base/Layout.h"

namespace game {

// ---- Fonts -----------------------------------------------------------------------------------
// The game's own font names; the engine's font library maps them to installed faces.
inline constexpr const char* titleFont = "Font/the darkest night.ttf";
inline constexpr const char* textFont = "Font/Gobold Bold.otf";
inline constexpr const char* numberFont = "Font/DwarvenAxe BB.ttf";
inline constexpr float fontScale = 1;

// Bitmap faces, tinted for colour: button labels and words, numbers and amounts, battle results.
inline constexpr const char* BITMAP_FONT_WORDS = "Darkest Night s3";
inline constexpr const char* BITMAP_FONT_NUMBERS = "Dwarven Axe s3";
inline constexpr const char* BITMAP_FONT_BATTLE = "DAxe_128";

inline constexpr float largeFontSize = 70;
inline constexpr float mediumTextSize = 35;
inline constexpr float smallTextSize = 25;

// ---- Colours ---------------------------------------------------------------------------------
inline constexpr engine::Color fontColor{246 / 255.f, 236 / 255.f, 229 / 255.f, 1};
inline constexpr engine::Color fontColorD{158 / 255.f, 142 / 255.f, 133 / 255.f, 1};

// The colour names records carry, in the order the style sheet lists them.
inline constexpr std::array<std::string_view, 8> COLOR_NAMES{"Red",    "Blue",  "Yellow", "Orange",
                                                             "Purple", "Green", "Silver", "White"};
// The colour of one of the eight names; any other name has none.
std::optional<engine::Color> colorTable(std::string_view name);
// The colour name of a stat key ("atk" -> "Red", ...); none for other keys.
std::optional<std::string_view> statColors(std::string_view stat);
// statColors followed by colorTable.
std::optional<engine::Color> statColor(std::string_view stat);

// ---- Overlay motion --------------------------------------------------------------------------
inline constexpr double modalTransitionTime = 100; // ms

// ---- Screen positions ------------------------------------------------------------------------
// The shared layout record. The position lists keep the game's numbering: n is how many figures or
// slots there are (from 1) and k the figure or slot (1 to n), so heroPos(2, 1) is the first of two
// heroes. Results are x coordinates in content units (fractions of W_ already multiplied out).
// An n or k outside the table throws std::out_of_range.
class UIData {
public:
    static constexpr std::size_t ITEM_TYPE_GRAPHIC_COUNT = 29;
    static constexpr int RARITY_COUNT = 5; // rarities 0 to 4

    constexpr explicit UIData(float width = W_) : _width(width) {}

    float heroPos(int n, int k) const;  // n 1..3
    float enemyPos(int n, int k) const; // n 1..3
    // side "Hero" or "Enemy" (the acting figure), move "Attack" or "Skill"; n 1..4 figures on the
    // animation stage, the attacker first (unless it targets itself).
    float combatAnimPos(std::string_view side, std::string_view move, int n, int k) const;
    float xLoc(int n, int k) const;  // n 1..5 slots of a hub row
    float xZoom(int n, int k) const; // where a hub's group moves to zoom onto slot k of n

    const std::array<std::string_view, ITEM_TYPE_GRAPHIC_COUNT>& itemTypeGraphic() const;
    engine::Color rarityColor(int rarity) const;     // rarity 0..4
    engine::Color rarityIconColor(int rarity) const; // rarity 0..4

    float scrollActiveDistance = 12;
    engine::Color backgroundColor{0.12f, 0.12f, 0.12f, 1};

private:
    float _width;
};

// Read-only after start-up.
inline constexpr UIData uiData{};

} // namespace game
