/*
 * Holds a line's text as either words or a number, so amount() can hand back the int while
 * displayText() writes either form out as a string.
 */
#include "game/adventure/CombatTextEntry.h"

#include <utility>

#include "game/base/UIData.h"

namespace game {

CombatTextEntry::CombatTextEntry(std::string text, std::string color)
    : text(std::move(text)), color(std::move(color)) {}

CombatTextEntry::CombatTextEntry(int amount, std::string color) : text(amount), color(std::move(color)) {}

std::optional<int> CombatTextEntry::amount() const {
    if (const int* number = std::get_if<int>(&text)) return *number;
    return std::nullopt;
}

std::string CombatTextEntry::displayText() const {
    if (const int* number = std::get_if<int>(&text)) return std::to_string(*number);
    return std::get<std::string>(text);
}

engine::Color CombatTextEntry::rgb() const {
    if (auto found = colorTable(color)) return *found;
    // An unknown colour name falls back to white; the literal covers a table without "White" too.
    return colorTable("White").value_or(engine::Color{1, 1, 1, 1});
}

} // namespace game
