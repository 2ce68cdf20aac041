#pragma once
#include <string>
#include <vector>

namespace game {

// The names a newly hired worker can get.
const std::vector<std::string>& workerNames();

} // namespace game
