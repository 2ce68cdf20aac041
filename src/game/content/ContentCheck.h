#pragma once
#include <string>
#include <vector>

namespace game {

// Every problem the content tables' own checks find; empty when they hold together.
std::vector<std::string> contentProblems();

} // namespace game
