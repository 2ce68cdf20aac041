#pragma once
#include "game/content/AssetCatalogue.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Synthesizes the placeholder sounds: 16-bit PCM, mono, 22050 Hz WAV files.
class SoundMaker {
public:
    static constexpr int SAMPLE_RATE = 22050;

    // The WAV bytes of a Sound (by its voice) or Music (by its tune) entry. Unknown voices and
    // tunes get a blip or a melody of their own, drawn from the name.
    std::vector<unsigned char> makeWav(const game::AssetEntry& entry) const;

    static std::vector<unsigned char> wavFile(const std::vector<float>& samples);

private:
    std::vector<float> voice(const game::AssetEntry& entry) const;
    std::vector<float> tune(const game::AssetEntry& entry) const;
};

} // namespace assetgen
