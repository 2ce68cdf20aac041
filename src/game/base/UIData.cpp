/*
 * Answers lookups of style colours, stat colours and screen positions from compile-time tables. A
 * stat's colour takes two steps, from stat key to colour name and from name to colour. The
 * position methods pick a table, let lookUp check the indices and scale the stored fraction by the
 * width the object was built with. Unknown names give an empty optional, whereas a bad index or
 * rarity throws std::out_of_range.
 */
#include "game/base/UIData.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

namespace {

// Maps channels of 0 to 255 onto 0 to 1 with alpha 1; 213 becomes about 0.835.
constexpr engine::Color rgb255(int r, int g, int b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

struct NamedColor {
    std::string_view name;
    engine::Color color;
};

// COLOR_NAMES in the header repeats these names in the same order. Nothing ties the two lists
// together, so change both.
constexpr std::array<NamedColor, 8> COLOR_TABLE{{
    {"Red", rgb255(213, 57, 57)},
    {"Blue", rgb255(57, 91, 214)},
    {"Yellow", rgb255(255, 198, 103)},
    {"Orange", rgb255(213, 127, 57)},
    {"Purple", rgb255(140, 57, 213)},
    {"Green", rgb255(69, 181, 99)},
    {"Silver", rgb255(196, 217, 232)},
    {"White", rgb255(255, 255, 255)},
}};

// The second text has to match a name in COLOR_TABLE exactly, or statColor finds nothing for that
// stat.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> STAT_COLORS{{
    {"atk", "Red"},
    {"matk", "Blue"},
    {"spd", "Yellow"},
    {"def", "Orange"},
    {"mdef", "Purple"},
}};

// Row n - 1 holds the n entries for n figures; unused cells are 0.
template <std::size_t N> using PositionTable = std::array<std::array<float, N>, N>;

constexpr PositionTable<3> HERO_POS{{
    {0.41f},
    {0.285f, 0.5975f},
    {0.16f, 0.41f, 0.66f},
}};

constexpr PositionTable<3> ENEMY_POS{{
    {0.63f},
    {0.505f, 0.755f},
    {0.38f, 0.63f, 0.88f},
}};

constexpr PositionTable<4> HERO_ATTACK_POS{{
    {0.5f},
    {0.35f, 0.65f},
    {0.25f, 0.55f, 0.8f},
    {0.2f, 0.5f, 0.7f, 0.9f},
}};

constexpr PositionTable<4> HERO_SKILL_POS{{
    {0.5f},
    {0.35f, 0.75f},
    {0.25f, 0.6f, 0.85f},
    {0.2f, 0.5f, 0.7f, 0.9f},
}};

// The hero attack table mirrored about the middle, each entry being 1 minus its counterpart: 0.25,
// 0.55, 0.8 become 0.75, 0.45, 0.2. The skill tables pair up the same way.
constexpr PositionTable<4> ENEMY_ATTACK_POS{{
    {0.5f},
    {0.65f, 0.35f},
    {0.75f, 0.45f, 0.2f},
    {0.8f, 0.5f, 0.3f, 0.1f},
}};

constexpr PositionTable<4> ENEMY_SKILL_POS{{
    {0.5f},
    {0.65f, 0.25f},
    {0.75f, 0.4f, 0.15f},
    {0.8f, 0.5f, 0.3f, 0.1f},
}};

constexpr PositionTable<5> X_LOC{{
    {0.5f},
    {0.4f, 0.6f},
    {0.3f, 0.5f, 0.7f},
    {0.2f, 0.4f, 0.6f, 0.8f},
    {0.1f, 0.3f, 0.5f, 0.7f, 0.9f},
}};

// Offsets fall as k grows, because a slot further right needs the group moved further left: with
// three slots, from -0.78 widths for the first to -2.18 for the last.
constexpr PositionTable<5> X_ZOOM{{
    {-1.45f},
    {-1.13f, -1.83f},
    {-0.78f, -1.48f, -2.18f},
    {-0.43f, -1.13f, -1.83f, -2.53f},
    {-0.2f, -0.8f, -1.5f, -2.2f, -2.9f},
}};

// Every equipment family, the six slots, the item type and the fallback picture's kind.
constexpr std::array<std::string_view, UIData::ITEM_TYPE_GRAPHIC_COUNT> ITEM_TYPE_GRAPHIC{
    "Sword",     "Dagger",  "Axe",  "Hammer", "Club",    "Stave", "Buckler", "Trinket",   "Helm",    "Armor",
    "Gauntlets", "Greaves", "Hood", "Tunic",  "Gloves",  "Boots", "Hat",     "Robe",      "Mitts",   "Shoes",
    "Ring",      "Weapon",  "Head", "Body",   "Offhand", "Arm",   "Leg",     "Equipment", "Default",
};

// Plain, then the green, blue, purple and orange of the style colours.
constexpr std::array<engine::Color, UIData::RARITY_COUNT> RARITY_COLOR{
    rgb255(255, 255, 255), rgb255(69, 181, 99),  rgb255(57, 91, 214),
    rgb255(140, 57, 213),  rgb255(213, 127, 57),
};

// The same hues darkened, so an icon frame does not outshine the picture in it.
constexpr std::array<engine::Color, UIData::RARITY_COUNT> RARITY_ICON_COLOR{
    rgb255(178, 178, 178), rgb255(48, 127, 69), rgb255(40, 64, 150), rgb255(98, 40, 149), rgb255(149, 89, 40),
};

// Checking k against n rather than N keeps the unused zero cells out of reach: n = 2, k = 3 throws
// instead of returning 0. Both count from 1, so xLoc(3, 2) reads row 2, cell 1 and finds 0.5.
template <std::size_t N> float lookUp(const PositionTable<N>& table, const char* what, int n, int k) {
    if (n < 1 || n > static_cast<int>(N) || k < 1 || k > n)
        throw std::out_of_range(std::string("uiData.") + what + ": no entry " + std::to_string(k) + " of " +
                                std::to_string(n));
    return table[n - 1][k - 1];
}

// Rarities count from 0, so the index needs no shift and RARITY_COUNT itself is already refused.
engine::Color rarityLookUp(const std::array<engine::Color, UIData::RARITY_COUNT>& colors, const char* what,
                           int rarity) {
    if (rarity < 0 || rarity >= UIData::RARITY_COUNT)
        throw std::out_of_range(std::string("uiData.") + what + ": no rarity " + std::to_string(rarity));
    return colors[rarity];
}

} // namespace

std::optional<engine::Color> colorTable(std::string_view name) {
    for (const auto& entry : COLOR_TABLE)
        if (entry.name == name) return entry.color;
    return std::nullopt;
}

std::optional<std::string_view> statColors(std::string_view stat) {
    for (const auto& [key, colorName] : STAT_COLORS)
        if (key == stat) return colorName;
    return std::nullopt;
}

std::optional<engine::Color> statColor(std::string_view stat) {
    const auto name = statColors(stat);
    // A stat without a colour name stops here, so the empty optional is never dereferenced.
    return name ? colorTable(*name) : std::nullopt;
}

float UIData::heroPos(int n, int k) const {
    return lookUp(HERO_POS, "heroPos", n, k) * _width;
}

float UIData::enemyPos(int n, int k) const {
    return lookUp(ENEMY_POS, "enemyPos", n, k) * _width;
}

float UIData::combatAnimPos(std::string_view side, std::string_view move, int n, int k) const {
    // Stays null when no pair of side and move matches. At most one condition below can hold, so
    // their order is free; a new move needs its own table and line here.
    const PositionTable<4>* table = nullptr;
    if (side == "Hero" && move == "Attack") table = &HERO_ATTACK_POS;
    if (side == "Hero" && move == "Skill") table = &HERO_SKILL_POS;
    if (side == "Enemy" && move == "Attack") table = &ENEMY_ATTACK_POS;
    if (side == "Enemy" && move == "Skill") table = &ENEMY_SKILL_POS;
    if (!table)
        throw std::out_of_range("uiData.combatAnimPos: no entry for " + std::string(side) + " " +
                                std::string(move));
    return lookUp(*table, "combatAnimPos", n, k) * _width;
}

float UIData::xLoc(int n, int k) const {
    return lookUp(X_LOC, "xLoc", n, k) * _width;
}

float UIData::xZoom(int n, int k) const {
    return lookUp(X_ZOOM, "xZoom", n, k) * _width;
}

const std::array<std::string_view, UIData::ITEM_TYPE_GRAPHIC_COUNT>& UIData::itemTypeGraphic() const {
    // Refers to a constant with static storage, so the reference outlives the UIData it was asked
    // from.
    return ITEM_TYPE_GRAPHIC;
}

engine::Color UIData::rarityColor(int rarity) const {
    return rarityLookUp(RARITY_COLOR, "rarityColor", rarity);
}

engine::Color UIData::rarityIconColor(int rarity) const {
    return rarityLookUp(RARITY_ICON_COLOR, "rarityIconColor", rarity);
}

} // namespace game
