#pragma once
#include <string>
#include <vector>

namespace game {

struct CrafterNameRow {
    std::string name;
    std::string className; // a crafter specialty
};

// The names a new crafter can get, by specialty, in row order.
const std::vector<CrafterNameRow>& crafterNames();

} // namespace game
