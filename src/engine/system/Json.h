#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Records keep their fields in the order they were written, so saved files read naturally.
using Json = nlohmann::ordered_json;

struct JsonError {
    std::string message;
    std::size_t position = 0; // offset of the byte where decoding failed (the text's size for an early end)
};

struct JsonParseResult {
    std::optional<Json> value; // set on success
    JsonError error;           // set on failure

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
};

// How deep arrays and objects may nest in a text parseJson takes.
inline constexpr int MAX_JSON_DEPTH = 512;

// Never throws: a bad text comes back as an error with its position. A text nested deeper than
// MAX_JSON_DEPTH is an error too.
JsonParseResult parseJson(const std::string& text);

// Whole numbers are written whole: a double holding 5.0 is written "5", as an integer would be.
// Other numbers are written in the shortest form that reads back to the same value.
// indent < 0 writes one line. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string dumpJson(const Json& value, int indent = -1);

// The value with every whole-valued double (within the 64-bit range) turned into an integer.
Json wholeNumbersAsIntegers(const Json& value);

} // namespace engine
