/*
 * Runs Audio against the real SDL_mixer and compares its own answers with the mixer's state, read
 * directly through the Mix_ functions. Audio counts channels from 1 and the mixer from 0, so
 * channel 5 here is mixer channel 4, while a stream plays as the mixer's single music whatever
 * channel it was given. Sounds end on the mixer's thread, but their callbacks are queued until
 * pump() runs. The last tests cover the device's lifetime: closing, opening again and a second
 * Audio beside an open one.
 */
#include "AudioTestFiles.h"

#include "engine/audio/Audio.h"
#include "engine/audio/MixerSound.h"
#include "engine/system/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The real SDL_mixer back end on SDL's dummy driver: a device that opens everywhere and
// mixes in real time on its own thread, without speakers.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeWav("Sounds/click.wav", 20);
        folder.writeWav("Sounds/loop.wav", 500);
        folder.writeWav("Music/theme.wav", 500);
        ASSERT_TRUE(audio.open()) << "the dummy driver should open";
        ASSERT_EQ(audio.backendName(), "sdl_mixer");
        click = audio.loadSound("Sounds/click.wav");
        loop = audio.loadSound("Sounds/loop.wav");
        theme = audio.loadStream("Music/theme.mp3");
        ASSERT_TRUE(click && loop && theme);
    }

    // Gives null for an empty handle, for a sound of another type and for a MixerSound whose chunk
    // is gone; the close test relies on the last.
    static Mix_Chunk* chunkOf(const SoundHandle& sound) {
        auto* mixed = dynamic_cast<MixerSound*>(sound.get());
        return mixed ? mixed->chunk() : nullptr;
    }

    // Waits for the mixer's thread (real time: the dummy device plays at its real rate).
    template <typename Condition> static bool waitFor(Condition condition) {
        // The deadline turns a sound that does not end into a failed test instead of a hang. The
        // condition is tried before the clock, so one that already holds returns at once.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Members are destroyed in reverse order, so the driver setting and the folder outlast audio.
    audiotest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    audiotest::TempFolder folder;
    Audio audio{folder.path()};
    SoundHandle click, loop, theme;
};

TEST_F(MixerTest, AnUndecodableFileGivesAnEmptyHandleAndAWarning) {
    // The file exists, so the name lookup succeeds and the failure comes from decoding; each
    // loader warns once, which makes the two lines.
    folder.writeText("Sounds/broken.wav", "this is no sound");
    ConsoleCapture console;
    SoundHandle broken = audio.loadSound("Sounds/broken.wav");
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(audio.loadStream("Sounds/broken.wav"), nullptr);
    EXPECT_EQ(console.lines().size(), 2u);
    EXPECT_TRUE(console.contains("WARNING: audio: cannot decode Sounds/broken.wav"));
    EXPECT_EQ(audio.play(broken, {.channel = 5}), 0);
    EXPECT_FALSE(audio.isChannelActive(5));
}

TEST_F(MixerTest, AMissingMp3StreamPlaysItsWavAsTheMusicOnChannelOne) {
    EXPECT_EQ(theme->path(), "Music/theme.wav");
    bool stopped = false;
    EXPECT_EQ(audio.play(theme, {.loops = -1, .onComplete = [&](bool completed) { stopped = !completed; }}),
              1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(audio.isChannelActive(1));
    EXPECT_FALSE(Mix_Playing(0)); // music, not an effect on mixer channel 0

    audio.setVolume(1, 0.5);
    // An argument of -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 gives
    // 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    audio.stop(1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(audio.isChannelActive(1));
    audio.pump();
    EXPECT_TRUE(stopped);
}

TEST_F(MixerTest, MusicOnAnotherChannelFollowsThatChannel) {
    // Set before anything plays there: the music must pick up channel 2's volume as it starts, 128
    // / 4 = 32.
    audio.setVolume(2, 0.25);
    EXPECT_EQ(audio.play(theme, {.channel = 2, .loops = -1}), 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(audio.isChannelActive(2));
    EXPECT_FALSE(audio.isChannelActive(1));
    // Channel 1 is where streams go by default, but this one is on 2, so the stop must leave it
    // alone.
    audio.stop(1);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.stop(2);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerTest, ChannelVolumePersistsAcrossPlays) {
    audio.setVolume(5, 0.25);
    EXPECT_EQ(Mix_Volume(4, -1), MIX_MAX_VOLUME / 4);
    audio.play(loop, {.channel = 5});
    EXPECT_EQ(Mix_Volume(4, -1), MIX_MAX_VOLUME / 4);
    audio.setVolume(5, 0.5);
    audio.play(click, {.channel = 5});
    EXPECT_EQ(Mix_Volume(4, -1), MIX_MAX_VOLUME / 2);
    EXPECT_DOUBLE_EQ(audio.getVolume(5), 0.5);
    EXPECT_EQ(Mix_Volume(5, -1), MIX_MAX_VOLUME); // its neighbour is untouched
}

TEST_F(MixerTest, MasterVolumeZeroSilencesEffectsAndMusic) {
    audio.setVolume(5, 0.5);
    audio.play(loop, {.channel = 5, .loops = -1});
    audio.play(theme, {.loops = -1});
    audio.setMasterVolume(0);
    // A master of 0 covers idle channels too, so a sound started later on one of them is silent as
    // well.
    for (int c = 0; c < Audio::CHANNEL_COUNT; ++c)
        EXPECT_EQ(Mix_Volume(c, -1), 0) << c;
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.play(theme, {.loops = -1}); // a new stream starts silent too
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    // The channel volumes were kept aside: channel 5 returns to 1 x 0.5 x 128 = 64, the music and
    // the unset channel 7 to 128.
    audio.setMasterVolume(1);
    EXPECT_EQ(Mix_Volume(4, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(6, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerTest, PlayingOnABusyChannelReplacesWhatPlaysThere) {
    std::vector<std::string> done;
    audio.play(loop, {.channel = 5, .loops = -1, .onComplete = [&](bool c) {
                          done.push_back(c ? "loop end" : "loop stop");
                      }});
    ASSERT_EQ(Mix_GetChunk(4), chunkOf(loop));
    EXPECT_EQ(audio.play(click, {.channel = 5, .loops = -1}), 5);
    EXPECT_EQ(Mix_GetChunk(4), chunkOf(click));
    EXPECT_TRUE(audio.isChannelActive(5));
    EXPECT_TRUE(done.empty());
    audio.pump();
    EXPECT_THAT(done, ElementsAre("loop stop"));
}

TEST_F(MixerTest, AnEffectOnTheMusicChannelStopsTheMusic) {
    audio.play(theme, {.loops = -1});
    EXPECT_EQ(audio.play(loop, {.channel = 1}), 1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_TRUE(audio.isChannelActive(1));
}

TEST_F(MixerTest, FreeChannelsAreMixerChannelsThatAreIdle) {
    EXPECT_EQ(audio.play(loop, {.loops = -1}), 4);
    EXPECT_EQ(audio.play(loop, {.loops = -1}), 5);
    EXPECT_TRUE(Mix_Playing(3));
    EXPECT_TRUE(Mix_Playing(4));
    audio.stop(4);
    EXPECT_EQ(audio.findFreeChannel(), 4);
}

TEST_F(MixerTest, RewindStartsAgainWithoutEndingTheSound) {
    bool ended = false;
    audio.play(loop, {.channel = 5, .loops = -1, .onComplete = [&](bool) { ended = true; }});
    audio.play(theme, {.loops = -1});
    // Once by handle and once by channel: a rewind must not count as a stop, or the pump below
    // would report an end.
    audio.rewind(loop);
    audio.rewind(1);
    audio.pump();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(audio.isChannelActive(5));
    EXPECT_EQ(Mix_GetChunk(4), chunkOf(loop));
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MixerTest, OnCompleteComesFromPumpOnTheMainThreadNeverFromTheMixer) {
    const std::thread::id mainThread = std::this_thread::get_id();
    bool insidePump = false;
    struct Call {
        std::thread::id thread;
        bool insidePump;
        bool completed;
    };
    std::vector<Call> calls;
    ASSERT_EQ(audio.play(click, {.channel = 5,
                                 .onComplete =
                                     [&](bool completed) {
                                         calls.push_back({std::this_thread::get_id(), insidePump, completed});
                                     }}),
              5);

    // The mixer's thread ends the sound; its callback waits for the loop.
    ASSERT_TRUE(waitFor([&] { return !audio.isChannelActive(5); }));
    // Gives a callback wrongly run on the mixer's thread time to show up before calls is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(calls.empty());

    // The pump is part of the condition: it is repeated until the ended sound has been delivered,
    // with the flag raised only around the call.
    ASSERT_TRUE(waitFor([&] {
        insidePump = true;
        audio.pump();
        insidePump = false;
        return !calls.empty();
    }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, mainThread);
    EXPECT_TRUE(calls[0].insidePump);
    EXPECT_TRUE(calls[0].completed); // reached its end: reported from the mixer's thread
}

TEST_F(MixerTest, CloseIsSafeTwiceAndLeavesHeldHandlesHarmless) {
    bool called = false;
    audio.play(loop, {.channel = 5, .loops = -1, .onComplete = [&](bool) { called = true; }});
    audio.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(chunkOf(loop), nullptr); // freed with the mixer, not later by the handle
    audio.close();
    audio.pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_EQ(audio.play(loop, {.channel = 5}), 5); // silent: fine, and nothing plays
    EXPECT_FALSE(audio.isChannelActive(5));

    // Opened again, the old handle stays silent and new loads work.
    ASSERT_TRUE(audio.open());
    // The silent back end accepted this handle and returned 5; a real device returns 0, as the
    // handle's chunk went with the first mixer.
    EXPECT_EQ(audio.play(loop, {.channel = 5}), 0);
    SoundHandle again = audio.loadSound("Sounds/loop.wav");
    EXPECT_EQ(audio.play(again, {.channel = 5}), 5);
    // Dropped while a device is open: the old handles must not free again what close() has already
    // freed.
    loop.reset();
    click.reset();
    theme.reset();
}

TEST_F(MixerTest, ASecondAudioWhileTheFirstIsOpenRunsSilent) {
    Audio second(folder.path());
    ConsoleCapture console;
    EXPECT_FALSE(second.open());
    EXPECT_EQ(second.backendName(), "silent");
    EXPECT_TRUE(console.contains("already open"));
    // Closing the refused one must not shut the device that the first still uses.
    second.close();
    EXPECT_EQ(audio.play(click, {.channel = 5, .loops = -1}), 5); // the first one is unharmed
    EXPECT_TRUE(Mix_Playing(4));
}

} // namespace
} // namespace engine
