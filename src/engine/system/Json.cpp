#include "engine/system/Json.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the game's reports do not need it.
std::string withoutExceptionTag(const std::string& message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) return message.substr(end + 2);
    }
    return message;
}

// 2^63 is exact as a double; whole values in [-2^63, 2^63) fit an int64.
constexpr double INT64_LIMIT = 9223372036854775808.0;

void convertWholeNumbers(Json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= -INT64_LIMIT && d < INT64_LIMIT)
            value = static_cast<std::int64_t>(d);
    } else if (value.is_structured()) {
        for (auto& child : value)
            convertWholeNumbers(child);
    }
}

} // namespace

JsonParseResult parseJson(const std::string& text) {
    JsonParseResult result;
    struct TooDeep {};
    try {
        // A nesting far beyond any real record is refused while it is read: code that walks a
        // record recursively (copies, dumps) would run out of stack on it.
        result.value = Json::parse(text, [](int depth, Json::parse_event_t event, Json&) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= MAX_JSON_DEPTH)
                throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        result.error = {"nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels", 0};
    } catch (const Json::parse_error& e) {
        // nlohmann counts the bytes read, the bad one included; we give its offset.
        result.error = {withoutExceptionTag(e.what()), e.byte > 0 ? static_cast<std::size_t>(e.byte - 1) : 0};
    } catch (const Json::exception& e) {
        result.error = {withoutExceptionTag(e.what()), 0};
    }
    return result;
}

Json wholeNumbersAsIntegers(const Json& value) {
    Json copy = value;
    convertWholeNumbers(copy);
    return copy;
}

std::string dumpJson(const Json& value, int indent) {
    return wholeNumbersAsIntegers(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine
