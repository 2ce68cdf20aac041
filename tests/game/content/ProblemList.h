#pragma once
#include <string>
#include <vector>

// Reading the problem lists of the content checks in test messages.
namespace contenttest {

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

inline bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const auto& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

} // namespace contenttest
