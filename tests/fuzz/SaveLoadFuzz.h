#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamefuzz {

// Splits one input into the documents files and a play script (see SaveLoadFuzz.cpp).
inline constexpr const char* FILE_BREAK = "\n~~~~ next file ~~~~\n";
inline constexpr std::size_t PARTS = 5;

// The PARTS parts of an input; missing ones are empty.
std::vector<std::string_view> splitInput(std::string_view input);
std::string joinInput(const std::vector<std::string>& parts);

// Places the files, runs the game's load of them and the play-script reader; aborts on a fault
// the sanitizers would not see (a loaded game that does not save as a loadable record).
void loadInput(const uint8_t* data, std::size_t size);

} // namespace gamefuzz
