// The libFuzzer entry points of the loader's fuzz target. Besides libFuzzer's byte mutations, a
// mutation of its own changes one value of a decoded file to an edge of its kind (the top of the int
// range, a string where a number goes, an empty list...), which byte mutations seldom reach without
// breaking the JSON around it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "SaveLoadFuzz.h"
#include "engine/system/Json.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const std::vector<engine::Json>& edgeValues() {
    static const std::vector<engine::Json> values = {
        0,
        -1,
        1,
        std::numeric_limits<int>::max(),
        std::numeric_limits<int>::min(),
        int64_t(std::numeric_limits<int>::max()) + 1,
        std::numeric_limits<int64_t>::max(),
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<uint64_t>::max(),
        1e300,
        -1e300,
        0.5,
        -0.5,
        "",
        "x",
        std::string(300, 'a'),
        nullptr,
        true,
        false,
        engine::Json::array(),
        engine::Json::object(),
    };
    return values;
}

void collect(engine::Json& value, std::vector<engine::Json*>& out) {
    out.push_back(&value);
    if (value.is_object() || value.is_array())
        for (auto& child : value)
            collect(child, out);
}

// One value of one decoded part changed, dropped or copied; false when no part decodes.
bool mutateValue(std::string& input, std::mt19937& random) {
    const auto views = gamefuzz::splitInput(input);
    std::vector<std::string> parts(views.begin(), views.end());
    std::vector<std::size_t> decoded;
    std::vector<engine::Json> records(parts.size());
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto parsed = engine::parseJson(parts[i]);
        if (parsed.value) {
            records[i] = std::move(*parsed.value);
            decoded.push_back(i);
        }
    }
    if (decoded.empty()) return false;
    const std::size_t part = decoded[random() % decoded.size()];
    std::vector<engine::Json*> values;
    collect(records[part], values);
    engine::Json* target = values[random() % values.size()];
    switch (random() % 4) {
    case 0:
        if (target->is_object() && !target->empty()) {
            auto it = target->begin();
            std::advance(it, random() % target->size());
            target->erase(it.key());
            break;
        }
        [[fallthrough]];
    case 1:
        if (target->is_array() && !target->empty()) {
            target->push_back((*target)[random() % target->size()]);
            break;
        }
        [[fallthrough]];
    case 2:
        *target = *values[random() % values.size()];
        break;
    default:
        *target = edgeValues()[random() % edgeValues().size()];
        break;
    }
    parts[part] = engine::dumpJson(records[part]);
    input = gamefuzz::joinInput(parts);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gamefuzz::loadInput(data, size);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string input(reinterpret_cast<const char*>(data), size);
    if (!mutateValue(input, random) || input.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, input.data(), input.size());
    return input.size();
}
