#pragma once
#include <optional>
#include <string>
#include <variant>

#include "engine/system/Color.h"

namespace game {

// One line of result text over a combatant. Damage lines and mana losses carry the number itself.
class CombatTextEntry {
public:
    CombatTextEntry() = default;
    CombatTextEntry(std::string text, std::string color);
    CombatTextEntry(int amount, std::string color);

    std::variant<std::string, int> text;
    // A key of colorTable: "White", "Red", "Purple", "Blue", "Yellow" or "Orange".
    std::string color = "White";
    // Buff lines only.
    std::optional<int> tier;
    std::optional<int> duration;
    // Damage lines only.
    bool isDamage = false;

    bool isNumber() const { return std::holds_alternative<int>(text); }
    // The number of a numeric line; none for words.
    std::optional<int> amount() const;
    // What the screen shows: the words, or the number written out ("-15").
    std::string displayText() const;
    // The colour from colorTable; white for a name it does not hold.
    engine::Color rgb() const;
};

} // namespace game
