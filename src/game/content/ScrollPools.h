#pragma once
#include <string>
#include <vector>

namespace game {

struct ScrollRewardPool {
    std::string name;                 // "T1-1 Scroll" ...
    std::vector<std::string> recipes; // recipe names, in pool order
};

// The eight scroll pools, "T1-1 Scroll" to "T4-2 Scroll".
const std::vector<ScrollRewardPool>& scrollRewardData();
// The pool of that key, or nullptr.
const ScrollRewardPool* findScrollRewardPool(const std::string& key);

} // namespace game
