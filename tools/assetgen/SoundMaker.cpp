/*
 * Turns an asset entry into the bytes of a WAV file by computing the waveform sample by sample.
 * makeWav picks a short effect or a piece of music by the entry's kind, and both mix tones, sweeps
 * and noise into one float buffer, which the helpers lengthen as needed and add to. The finished
 * mix is scaled to a common peak and packed as 16-bit samples. The entry's label picks the recipe,
 * while its path seeds the noise and whatever is made up for an unknown label.
 */
#include "SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assetgen {

using game::AssetEntry;
using game::AssetKind;

namespace {

constexpr float RATE = float(SoundMaker::SAMPLE_RATE);
constexpr float TAU = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Square };

// Truncates, so a start and a duration converted apart can add up to one sample less than their
// sum converted at once.
size_t samplesOf(float seconds) {
    return static_cast<size_t>(seconds * RATE);
}

// FNV-1a over the bytes. They are read as unsigned so that characters above 127 hash alike whether
// or not char is signed.
std::uint32_t hashOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Noise of its own, seeded by the name, so every run writes the same bytes.
class Noise {
public:
    // A xorshift state of zero would stay zero for good, so the lowest bit is forced on. Seeds
    // that differ only in that bit give the same noise.
    explicit Noise(std::uint32_t seed) : _state(seed | 1) {}
    float next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Maps the 32-bit state to -1..1. Rounding to float can reach 1 itself, so callers must
        // allow for both ends.
        return float(_state) / 2147483648.f - 1.f;
    }

private:
    std::uint32_t _state;
};

float waveAt(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle:
        // asin undoes sin only between -pi/2 and pi/2 and folds the rest back, which gives
        // straight slopes; 2/pi scales them to -1..1.
        return 2 / std::numbers::pi_v<float> * std::asin(std::sin(phase));
    case Wave::Square: // the first odd harmonics only: square-like without harsh aliasing
        return 0.8f * (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
    }
    return 0;
}

// Only ever lengthens, filling with silence, so a later short layer can't cut off an earlier long
// one.
void grow(std::vector<float>& buf, size_t size) {
    if (buf.size() < size) buf.resize(size, 0.f);
}

// A note with a short attack, an exponential decay (0: none) and a release that ends within it.
void tone(std::vector<float>& buf, float start, float duration, float freq, float amp, float decay,
          Wave wave = Wave::Sine) {
    size_t s0 = samplesOf(start), n = samplesOf(duration);
    grow(buf, s0 + n);
    // Capping both ramps at a quarter of the note leaves at least half of it at full level. A 0.04
    // s click gets a 5 ms attack and a 10 ms release instead of 20 ms.
    float attack = std::min(0.005f, duration / 4), release = std::min(0.02f, duration / 4);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / RATE;
        float env = std::min({1.f, t / attack, (duration - t) / release});
        // decay is the time in seconds for the level to fall to 1/e, about 37%.
        if (decay > 0) env *= std::exp(-t / decay);
        buf[s0 + i] += amp * env * waveAt(wave, TAU * freq * t);
    }
}

void sweep(std::vector<float>& buf, float start, float duration, float f0, float f1, float amp) {
    size_t s0 = samplesOf(start), n = samplesOf(duration);
    grow(buf, s0 + n);
    // The phase is summed step by step because the pitch moves: multiplying the current frequency
    // by the elapsed time would sweep too far.
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        // A fraction of the whole length here, not seconds as in tone. The envelope rises over the
        // first twentieth, then falls in a straight line.
        float t = float(i) / float(n);
        phase += TAU * (f0 + (f1 - f0) * t) / RATE;
        float env = std::min(1.f, t * 20) * (1 - t);
        buf[s0 + i] += amp * env * std::sin(phase);
    }
}

// Noise through a one-pole low-pass whose cut-off moves from c0 to c1 Hz.
void noiseSweep(std::vector<float>& buf, Noise& noise, float start, float duration, float c0, float c1,
                float amp, bool hump) {
    size_t s0 = samplesOf(start), n = samplesOf(duration);
    grow(buf, s0 + n);
    float y = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        // Moves by equal ratios, as the ear hears pitch: halfway from 400 to 6000 Hz lies about
        // 1549 Hz, not 3200. Both ends must be above zero.
        float cutoff = c0 * std::pow(c1 / c0, t);
        // The share of the gap to the new noise value that y closes in one sample: about 0.11 at
        // 400 Hz and 0.82 at 6000 Hz, so a low cut-off smooths more.
        float k = 1 - std::exp(-TAU * cutoff / RATE);
        y += k * (noise.next() - y);
        // The hump is silent at both ends, like something passing by; the other shape starts at
        // full level and dies away.
        float env = hump ? std::pow(std::sin(std::numbers::pi_v<float> * t), 1.5f) : std::exp(-4 * t);
        buf[s0 + i] += amp * env * y;
    }
}

// Has no attack, so it starts with a hard edge, and falls to about 0.25% by its end.
void noiseBurst(std::vector<float>& buf, Noise& noise, float start, float duration, float amp) {
    size_t s0 = samplesOf(start), n = samplesOf(duration);
    grow(buf, s0 + n);
    for (size_t i = 0; i < n; ++i)
        buf[s0 + i] += amp * std::exp(-6.f * float(i) / float(n)) * noise.next();
}

void metalHit(std::vector<float>& buf, Noise& noise, float start, float scale) {
    // Each row is frequency in Hz, level and decay in seconds. The frequencies are not whole
    // multiples of the lowest, which makes it ring like metal, and the higher ones die sooner.
    const float partials[][3] = {
        {330, 0.35f, 0.25f}, {817, 0.25f, 0.15f}, {1460, 0.18f, 0.1f}, {2350, 0.12f, 0.06f}};
    for (const auto& p : partials)
        tone(buf, start, p[2] * 3, p[0] * scale, p[1], p[2]);
    noiseBurst(buf, noise, start, 0.015f, 0.3f);
}

// Makes levels within a recipe relative: a mix peaking at 1.6 is halved for a peak of 0.8, and a
// quiet one is raised. Silence is left alone, as there is nothing to divide by.
void normalize(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float v : buf)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : buf)
            v *= peak / m;
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
float midiToHz(float note) {
    return 440.f * std::pow(2.f, (note - 69) / 12.f);
}

// A note with this step makes no sound but still takes up its beats.
constexpr int REST = -100;

struct Note {
    int step;    // semitones from the root, or REST
    float beats; // length
};

struct Tune {
    float bpm;
    int root; // MIDI note
    Wave wave;
    std::vector<Note> melody;
    std::vector<Note> bass; // repeated under the whole melody; steps from an octave below the root
    bool loops;             // loops end on the beat without a fade, so they join
    bool drums;
};

// Matches the label exactly. The melody sets a tune's length, and the bass need not divide it
// evenly, since tune cuts the last round.
Tune tuneNamed(const AssetEntry& e) {
    const std::string& name = e.label;
    if (name == "fair")
        return {132,
                62,
                Wave::Triangle,
                {{0, .5f}, {2, .5f}, {3, .5f}, {5, .5f}, {7, .5f}, {5, .5f}, {3, .5f}, {2, .5f}, {0, .5f},
                 {2, .5f}, {3, .5f}, {7, .5f}, {5, 1},   {2, .5f}, {0, .5f}, {7, .5f}, {9, .5f}, {10, .5f},
                 {9, .5f}, {7, .5f}, {5, .5f}, {3, .5f}, {5, .5f}, {7, 1},   {3, .5f}, {2, .5f}, {0, 2}},
                {{0, 1}, {7, 1}, {-2, 1}, {5, 1}},
                true,
                false};
    if (name == "quest")
        return {96,
                57,
                Wave::Sine,
                {{0, 1}, {3, 1}, {7, 1}, {5, 1}, {3, 1}, {2, 1}, {0, 1}, {-2, 1}},
                {{0, 2}, {-4, 2}, {-7, 2}, {-5, 2}},
                true,
                false};
    if (name == "battle")
        return {160,
                52,
                Wave::Square,
                {{0, .5f}, {0, .5f}, {3, .5f}, {0, .5f},  {5, .5f}, {3, .5f}, {2, .5f}, {-2, .5f},
                 {0, .5f}, {0, .5f}, {3, .5f}, {0, .5f},  {7, .5f}, {5, .5f}, {3, .5f}, {2, .5f},
                 {0, .5f}, {0, .5f}, {3, .5f}, {0, .5f},  {8, .5f}, {7, .5f}, {5, .5f}, {3, .5f},
                 {2, .5f}, {3, .5f}, {2, .5f}, {-2, .5f}, {0, 2}},
                {{0, .5f}, {0, .5f}, {12, .5f}, {0, .5f}},
                true,
                true};
    if (name == "battle intro")
        return {160, 52, Wave::Square, {{0, 1}, {3, 1}, {7, 1}, {12, 1}, {12, 4}}, {{0, 8}}, false, true};
    if (name == "victory")
        return {140,
                60,
                Wave::Triangle,
                {{0, .5f}, {4, .5f}, {7, .5f}, {12, 1.5f}, {7, .5f}, {12, 3}},
                {{0, 2}, {7, 2}, {0, 2}},
                false,
                false};
    if (name == "defeat")
        return {70,    57,   Wave::Sine, {{7, 1}, {5, 1}, {3, 1}, {2, 1}, {0, 3}}, {{0, 4}, {-4, 3}},
                false, false};

    // Any other tune: a pentatonic melody drawn from the name.
    std::uint32_t h = hashOf(e.path);
    const int scale[] = {0, 3, 5, 7, 10, 12};
    // Tempo falls in 90 to 149 and the root in 55 to 66. The sixteen half-beat notes below make 8
    // beats, exactly two rounds of this 4-beat bass.
    Tune t{float(90 + h % 60), int(55 + h % 12), Wave::Triangle, {}, {{0, 2}, {-5, 2}}, true, false};
    Noise pick(h);
    // next() + 1 runs from 0 to 2, so times 3 it can reach 6; the remainder brings that back to 0
    // and keeps the index inside the scale.
    for (int i = 0; i < 16; ++i)
        t.melody.push_back({scale[static_cast<unsigned>((pick.next() + 1) * 3) % 6], .5f});
    return t;
}

float beatsOf(const std::vector<Note>& notes) {
    float b = 0;
    for (const auto& n : notes)
        b += n.beats;
    return b;
}

} // namespace

// The layers share one noise source, so changing the order of the noisy calls changes the bytes
// written.
std::vector<float> SoundMaker::voice(const AssetEntry& e) const {
    std::vector<float> buf;
    Noise noise(hashOf(e.path));
    const std::string& v = e.label;
    if (v == "click") {
        tone(buf, 0, 0.04f, 1900, 0.6f, 0.008f);
        noiseBurst(buf, noise, 0, 0.005f, 0.3f);
    } else if (v == "click low") {
        tone(buf, 0, 0.05f, 950, 0.6f, 0.012f);
        noiseBurst(buf, noise, 0, 0.006f, 0.3f);
    } else if (v == "coin") { // two rising tones and the ring of the metal
        // The second tone starts 10 ms before the first ends, so no gap is heard between them.
        tone(buf, 0, 0.09f, 988, 0.45f, 0.08f, Wave::Square);
        tone(buf, 0.08f, 0.27f, 1319, 0.45f, 0.12f, Wave::Square);
        tone(buf, 0.08f, 0.3f, 3951, 0.12f, 0.1f);
        tone(buf, 0.1f, 0.28f, 5274, 0.08f, 0.08f);
    } else if (v == "swipe") {
        noiseSweep(buf, noise, 0, 0.3f, 400, 6000, 0.8f, true);
    } else if (v == "clank") {
        // Each hit is a little lower than the last: the lowest partial goes 528, 495, 462 Hz.
        for (int i = 0; i < 3; ++i)
            metalHit(buf, noise, 0.16f * float(i), 1.6f - 0.1f * float(i));
    } else if (v == "pickup") { // a slide up, then a quick rising arpeggio
        sweep(buf, 0, 0.1f, 600, 1500, 0.5f);
        // Notes 79, 83 and 87, about 784, 988 and 1245 Hz, each starting before the one before it
        // has ended.
        for (int i = 0; i < 3; ++i)
            tone(buf, 0.06f + 0.045f * float(i), 0.08f, midiToHz(79.f + 4.f * float(i)), 0.3f, 0.04f,
                 Wave::Square);
    } else if (v == "crunch") {
        noiseSweep(buf, noise, 0, 0.35f, 5000, 500, 0.8f, false);
        tone(buf, 0, 0.12f, 110, 0.5f, 0.05f);
    } else if (v == "impact") {
        metalHit(buf, noise, 0, 1.f);
    } else {
        // An unknown voice gets a pitch from 400 to 1199 Hz, fixed by its path.
        tone(buf, 0, 0.2f, 400.f + float(hashOf(e.path) % 800), 0.5f, 0.06f, Wave::Triangle);
    }
    normalize(buf, 0.8f);
    return buf;
}

std::vector<float> SoundMaker::tune(const AssetEntry& e) const {
    Tune t = tuneNamed(e);
    float beat = 60.f / t.bpm;
    float length = beatsOf(t.melody) * beat;
    // A loop is exactly as long as its melody, since extra silence would be heard as a gap at the
    // join.
    std::vector<float> buf(samplesOf(length + (t.loops ? 0.f : 0.6f)), 0.f);
    float at = 0;
    for (const auto& n : t.melody) {
        if (n.step != REST) tone(buf, at, n.beats * beat, midiToHz(float(t.root + n.step)), 0.35f, 0, t.wave);
        at += n.beats * beat;
    }
    // The bass pattern repeats under the melody, cut at its end.
    float bassBeats = beatsOf(t.bass);
    // The small margin keeps float rounding from starting one more round right at the end, and an
    // empty bass must not enter, as start would never advance.
    for (float start = 0; bassBeats > 0 && start < beatsOf(t.melody) - 1e-3f; start += bassBeats) {
        float b = start;
        for (const auto& n : t.bass) {
            // In "victory" 6.5 beats of melody run over 6 of bass, so the second round starts at
            // beat 6 and its first note is cut from 2 beats to 0.5.
            float d = std::min(n.beats, beatsOf(t.melody) - b);
            if (d <= 0) break;
            if (n.step != REST) {
                tone(buf, b * beat, d * beat, midiToHz(float(t.root - 12 + n.step)), 0.25f, 0,
                     Wave::Triangle);
                // A soft fifth above the bass fills the harmony.
                tone(buf, b * beat, d * beat, midiToHz(float(t.root + n.step + 7)), 0.08f, 0);
            }
            b += n.beats;
        }
    }
    if (t.drums) {
        Noise noise(hashOf(e.path));
        for (float b = 0; b < beatsOf(t.melody) - 1e-3f; b += 1) {
            sweep(buf, b * beat, 0.12f, 140, 45, 0.4f);              // a kick on the beat
            noiseBurst(buf, noise, (b + 0.5f) * beat, 0.03f, 0.18f); // a hat off it
        }
    }
    // The helpers lengthen the buffer if a part runs past its end, so the exact length is set
    // again.
    buf.resize(samplesOf(length + (t.loops ? 0.f : 0.6f)));
    if (!t.loops) { // jingles fade out
        size_t fade = samplesOf(0.5f);
        for (size_t i = 0; i < fade && i < buf.size(); ++i)
            buf[buf.size() - 1 - i] *= float(i) / float(fade);
    }
    normalize(buf, 0.8f);
    return buf;
}

// Kinds other than Sound and Music throw, so callers must sort out pictures first.
std::vector<unsigned char> SoundMaker::makeWav(const AssetEntry& entry) const {
    if (entry.kind == AssetKind::Sound) return wavFile(voice(entry));
    if (entry.kind == AssetKind::Music) return wavFile(tune(entry));
    throw std::runtime_error("not a sound: " + entry.path);
}

// Expects mono samples already at SAMPLE_RATE; nothing is resampled here.
std::vector<unsigned char> SoundMaker::wavFile(const std::vector<float>& samples) {
    std::vector<unsigned char> out;
    out.reserve(44 + samples.size() * 2);
    // Writes the lowest byte first, as WAV requires, whatever the machine's own order: 22050
    // becomes 22 56 00 00 in hex.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    // Takes exactly four characters, which is why "fmt " needs its trailing space.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);          // size of the format chunk
    put16(1);           // PCM
    put16(1);           // mono
    put32(SAMPLE_RATE); // samples a second
    put32(SAMPLE_RATE * 2);
    put16(2);  // bytes a frame
    put16(16); // bits a sample
    tag("data");
    put32(dataBytes);
    // Clamping first keeps a loud sample from wrapping round to the opposite sign. 0.8 becomes
    // 26214, and -1 becomes -32767.
    for (float s : samples)
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
    return out;
}

} // namespace assetgen
