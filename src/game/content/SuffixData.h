#pragma once
#include <map>
#include <string>
#include <vector>

namespace game {

// Stat key to a whole amount; keys ending in "Pct" are percentages of the hero's stat.
using WholeStatMap = std::map<std::string, int>;

struct SuffixRow {
    std::string name; // "of Might"
    int id = 0;       // the row's number, from 1
    int tier = 1;     // 1, 2 or 3; 99 for rows never rolled
    WholeStatMap stats;

    bool operator==(const SuffixRow&) const = default;
};

// The 44 suffixes, row i at index i - 1.
const std::vector<SuffixRow>& suffixData();
// The row numbered id (1 to 44), or nullptr.
const SuffixRow* findSuffix(int id);
// The row of that name, or nullptr.
const SuffixRow* findSuffixByName(const std::string& name);

} // namespace game
