#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "support/TestFolder.h"

namespace audiotest {

// A test folder of its own that also writes sound files.
class TempFolder : public testsupport::TestFolder {
public:
    TempFolder() : testsupport::TestFolder("bh-audio-test") {}

    // Writes a mono 16-bit WAV of a tone, creating the folders on the way.
    void writeWav(const std::string& name, int milliseconds = 20) const {
        constexpr std::uint32_t RATE = 22050;
        const std::uint32_t samples = RATE * static_cast<std::uint32_t>(milliseconds) / 1000;
        const std::uint32_t dataBytes = samples * 2;
        std::ofstream out = create(name);
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        out.write("RIFF", 4);
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);       // size of the fmt chunk
        u16(1);        // PCM
        u16(1);        // mono
        u32(RATE);     // frames a second
        u32(RATE * 2); // bytes a second
        u16(2);        // bytes a frame
        u16(16);       // bits a sample
        out.write("data", 4);
        u32(dataBytes);
        for (std::uint32_t i = 0; i < samples; ++i)
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    }
};

using testsupport::ScopedEnv;

} // namespace audiotest
