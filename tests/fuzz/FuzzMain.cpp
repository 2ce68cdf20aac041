// The libFuzzer entry point of the loader's fuzz target.
#include <cstddef>
#include <cstdint>

#include "SaveLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gamefuzz::loadInput(data, size);
    return 0;
}
