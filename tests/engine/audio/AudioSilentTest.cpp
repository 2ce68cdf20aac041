#include "AudioTestFiles.h"

#include "engine/audio/Audio.h"
#include "engine/system/Console.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A back end that never opens, as on a machine without a sound device.
class NoDeviceBackend : public AudioBackend {
public:
    std::string name() const override { return "no-device"; }
    bool open(AudioEventQueue&) override { return false; }
    std::string error() const override { return "no device here"; }
    void close() override { ADD_FAILURE() << "closed although it never opened"; }
    SoundHandle load(const std::string&, const std::filesystem::path&, Sound::Kind) override {
        ADD_FAILURE() << "used although it never opened";
        return nullptr;
    }
    bool play(Sound&, int, int, int, std::uint64_t) override {
        ADD_FAILURE() << "used although it never opened";
        return false;
    }
    void stop(int) override { ADD_FAILURE() << "used although it never opened"; }
    void rewind(int) override { ADD_FAILURE() << "used although it never opened"; }
    bool isChannelActive(int) const override { return false; }
    void setVolume(int, double) override { ADD_FAILURE() << "used although it never opened"; }
    void setMasterVolume(double) override { ADD_FAILURE() << "used although it never opened"; }
};

class SilentFallbackTest : public ::testing::Test {
protected:
    void SetUp() override { folder.writeWav("Sounds/click.wav"); }

    // Every call of the game must work and do nothing audible.
    void expectEveryCallIsHarmless() {
        EXPECT_EQ(audio.backendName(), "silent");
        EXPECT_FALSE(audio.isOpen());
        SoundHandle click = audio.loadSound("Sounds/click.wav");
        ASSERT_NE(click, nullptr); // the game's logic still gets its handles
        SoundHandle music = audio.loadStream("Music/theme.mp3");
        EXPECT_EQ(music, nullptr); // missing stays missing
        audio.registerHandle("clickSound", click);

        std::vector<std::pair<int, bool>> done;
        EXPECT_EQ(audio.play(audio.handle("clickSound"),
                             {.onComplete = [&](bool completed) { done.emplace_back(1, completed); }}),
                  4);
        EXPECT_EQ(audio.play(click, {.channel = 2,
                                     .loops = -1,
                                     .onComplete = [&](bool completed) { done.emplace_back(2, completed); }}),
                  2);
        EXPECT_EQ(audio.play(music), 0);
        EXPECT_FALSE(audio.isChannelActive(2));
        EXPECT_EQ(audio.findFreeChannel(), 4);
        audio.setVolume(2, 0.5);
        EXPECT_DOUBLE_EQ(audio.getVolume(2), 0.5);
        audio.setMasterVolume(0.0);
        audio.rewind(click);
        audio.rewind(2);
        // A sound that cannot be heard is over at once, so nothing waits on it forever;
        // an endless loop ends when stopped.
        audio.pump();
        EXPECT_THAT(done, ElementsAre(std::pair(1, true)));
        audio.stop(2);
        audio.stopAll();
        audio.pump();
        EXPECT_THAT(done, ElementsAre(std::pair(1, true), std::pair(2, false)));
        audio.close();
        audio.close();
    }

    audiotest::TempFolder folder;
    Audio audio{folder.path()};
};

TEST_F(SilentFallbackTest, WithoutAnAudioDriverTheGameRunsSilent) {
    audiotest::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ConsoleCapture console;
    EXPECT_FALSE(audio.open());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_THAT(console.lines()[0], HasSubstr("WARNING: audio: no sound device"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u); // nothing left half open
    expectEveryCallIsHarmless();
    EXPECT_EQ(console.lines().size(), 2u); // plus the missing music file, nothing else
}

TEST_F(SilentFallbackTest, ABackEndThatCannotOpenIsReplacedBySilence) {
    ConsoleCapture console;
    EXPECT_FALSE(audio.open(std::make_unique<NoDeviceBackend>()));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_THAT(console.lines()[0], HasSubstr("no device here"));
    expectEveryCallIsHarmless();
}

TEST_F(SilentFallbackTest, BeforeOpenEveryCallIsHarmlessToo) {
    ConsoleCapture console;
    expectEveryCallIsHarmless();
}

} // namespace
} // namespace engine
