/*
 * Checks the channel, volume and completion rules of Audio by the text log that RecordingBackend
 * keeps. No sound ends by itself here: it plays until a test calls fireFinished(), stops it, plays
 * over it or closes audio. The first three free the channel or hand it on at once, but onComplete
 * is only queued, and pump() then runs the queue in order, with true for a sound that reached its
 * end and false for one cut off. close() throws the queue away. SetUp clears the log after
 * loading, so the tests see only their own calls.
 */
#include "AudioTestFiles.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/system/Console.h"
#include "engine/system/ErrorGuard.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// What onComplete callbacks were called with, in order.
struct Completions {
    std::vector<std::pair<std::string, bool>> calls;
    std::function<void(bool)> callback(const std::string& name) {
        // Holds this, so the Completions must stay where it is while a sound still carries the
        // callback; the name is copied.
        return [this, name](bool completed) { calls.emplace_back(name, completed); };
    }
};

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeWav("Sounds/click.wav");
        folder.writeWav("Sounds/swipe.wav");
        folder.writeWav("Music/theme.wav");
        folder.writeWav("Music/battle.wav");
        auto backend = std::make_unique<RecordingBackend>();
        // Borrowed, as open() takes the ownership; tests that close audio keep the log instead.
        recording = backend.get();
        ASSERT_TRUE(audio.open(std::move(backend)));
        click = audio.loadSound("Sounds/click.wav");
        swipe = audio.loadSound("Sounds/swipe.wav");
        theme = audio.loadStream("Music/theme.mp3");
        battle = audio.loadStream("Music/battle.wav");
        ASSERT_TRUE(click && swipe && theme && battle);
        recording->clearLines();
    }

    audiotest::TempFolder folder;
    Audio audio{folder.path()};
    RecordingBackend* recording = nullptr;
    SoundHandle click, swipe, theme, battle;
    Completions done;
};

TEST_F(RecordingAudioTest, LogsEveryCallInOrder) {
    recording->clearLines();
    // The log is shared and can still be read after close(), when the test compares it.
    auto log = recording->log();
    audio.loadSound("Sounds/swipe.wav");
    audio.setVolume(3, 0.5);
    EXPECT_EQ(audio.play(swipe, {.channel = 3}), 3);
    EXPECT_EQ(audio.play(theme, {.channel = 1, .loops = -1, .fadeinMs = 500}), 1);
    EXPECT_EQ(audio.play(click, {.loops = 2}), 4);
    audio.setMasterVolume(0.25);
    // A rewind by handle is logged for the channel where the theme plays; one by channel goes
    // through even though nothing plays on 7.
    audio.rewind(theme);
    audio.rewind(7);
    audio.stop(3);
    audio.stopAll();
    audio.close();

    EXPECT_THAT(*log,
                ElementsAre("load sound Sounds/swipe.wav", "volume channel=3 value=0.5",
                            "play Sounds/swipe.wav channel=3 loops=0 fadein=0",
                            "play Music/theme.wav channel=1 loops=-1 fadein=500",
                            "play Sounds/click.wav channel=4 loops=2 fadein=0", "master value=0.25",
                            "rewind channel=1", "rewind channel=7", "stop channel=3", "stop all", "close"));
}

TEST_F(RecordingAudioTest, OddLoopAndFadeValuesAreNormalised) {
    // A negative loop count becomes -1, the value for endless, and a negative fade becomes 0, so
    // the back end sees one form of each.
    audio.play(click, {.channel = 5, .loops = -7, .fadeinMs = -100});
    EXPECT_THAT(recording->lines(), ElementsAre("play Sounds/click.wav channel=5 loops=-1 fadein=0"));
}

TEST_F(RecordingAudioTest, RewindByHandleRewindsOnlyTheChannelsWhereItPlays) {
    audio.play(click, {.channel = 5});
    audio.play(click, {.channel = 9});
    audio.play(swipe, {.channel = 6});
    audio.play(click, {.channel = 7});
    recording->fireFinished(7); // ended: nothing to rewind there
    recording->clearLines();
    // Channel 7 drops out although no pump ran since its sound ended; channel 6 holds another
    // sound.
    audio.rewind(click);
    EXPECT_THAT(recording->lines(), ElementsAre("rewind channel=5", "rewind channel=9"));
}

TEST_F(RecordingAudioTest, StreamsGoToTheMusicChannelUnlessAskedOtherwise) {
    EXPECT_EQ(audio.play(theme), Audio::MUSIC_CHANNEL);
    EXPECT_TRUE(audio.isChannelActive(1));
    EXPECT_EQ(audio.play(battle, {.channel = 2}), 2);
    EXPECT_EQ(audio.play(click), 4); // an effect never takes a reserved channel on its own
}

class ChannelTest : public RecordingAudioTest {};

TEST_F(ChannelTest, PlayingOnABusyChannelReplacesWhatPlaysThere) {
    audio.play(click, {.channel = 5, .loops = -1, .onComplete = done.callback("click")});
    audio.play(swipe, {.channel = 5, .onComplete = done.callback("swipe")});
    EXPECT_THAT(done.calls, IsEmpty()); // only pump() runs callbacks
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("click", false)));
    EXPECT_TRUE(audio.isChannelActive(5));

    // Returns true when something was playing on the channel; the swipe then ends with true, the
    // replaced click before it with false.
    ASSERT_TRUE(recording->fireFinished(5));
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("click", false), Pair("swipe", true)));
    EXPECT_FALSE(audio.isChannelActive(5));
}

TEST_F(ChannelTest, OnlyOneStreamPlaysAtATime) {
    audio.play(theme, {.channel = 1, .loops = -1, .onComplete = done.callback("theme")});
    // Another channel does not help: a second stream ends the first, so channel 1 falls idle and
    // theme reports false.
    audio.play(battle, {.channel = 2, .loops = -1, .onComplete = done.callback("battle")});
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("theme", false)));
    EXPECT_FALSE(audio.isChannelActive(1));
    EXPECT_TRUE(audio.isChannelActive(2));
}

TEST_F(ChannelTest, AnEffectOnTheMusicChannelReplacesTheMusic) {
    audio.play(theme, {.loops = -1, .onComplete = done.callback("theme")});
    audio.play(click, {.channel = 1, .onComplete = done.callback("click")});
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("theme", false)));
    // The music channel is free of music now: a new stream elsewhere stops nothing on 1.
    audio.play(battle, {.channel = 2});
    EXPECT_TRUE(audio.isChannelActive(1));
}

TEST_F(ChannelTest, StopEndsOneChannelOrAll) {
    audio.play(theme, {.loops = -1, .onComplete = done.callback("theme")});
    audio.play(click, {.channel = 5, .onComplete = done.callback("click")});
    audio.play(swipe, {.channel = 3, .onComplete = done.callback("swipe")});
    audio.stop(1);
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("theme", false)));
    EXPECT_FALSE(audio.isChannelActive(1));
    EXPECT_TRUE(audio.isChannelActive(5));

    audio.stopAll();
    audio.pump();
    // Theme was reported before, so stopAll() adds the ends of click and swipe and makes three.
    // Channel 3 is reserved, yet stopped too.
    EXPECT_EQ(done.calls.size(), 3u);
    for (int c = 1; c <= Audio::CHANNEL_COUNT; ++c)
        EXPECT_FALSE(audio.isChannelActive(c)) << c;
}

TEST_F(ChannelTest, FindFreeChannelSkipsTheReservedOnes) {
    EXPECT_EQ(audio.reservedChannels(), 3);
    EXPECT_EQ(audio.findFreeChannel(), 4);
    audio.play(click, {.channel = 4});
    audio.play(click, {.channel = 6});
    EXPECT_EQ(audio.findFreeChannel(), 5);

    // Fills 4 to 32. Channels 4 and 6 are played over, which is allowed because the channel is
    // named.
    for (int c = 4; c <= Audio::CHANNEL_COUNT; ++c)
        audio.play(click, {.channel = c});
    EXPECT_EQ(audio.findFreeChannel(), 0); // 1..3 are idle but reserved
    EXPECT_EQ(audio.play(swipe), 0);

    recording->fireFinished(17);
    EXPECT_EQ(audio.findFreeChannel(), 17);
    EXPECT_EQ(audio.play(swipe), 17);

    // Channel 1 is idle the whole time; only the reservation kept it from being chosen.
    audio.reserveChannels(0);
    EXPECT_EQ(audio.findFreeChannel(), 1);
    // Too large a count is cut to 32. With every channel reserved there is nothing to choose, even
    // after stopAll().
    audio.reserveChannels(99);
    EXPECT_EQ(audio.reservedChannels(), Audio::CHANNEL_COUNT);
    audio.stopAll();
    EXPECT_EQ(audio.findFreeChannel(), 0);
}

TEST_F(ChannelTest, ChannelsOutsideOneToThirtyTwoAreRefused) {
    // 0 is not in the list, as setVolume() takes it to mean every channel; asked about alone
    // below, it is not active.
    for (int channel : {-1, 33, 1000}) {
        SCOPED_TRACE(channel);
        recording->clearLines();
        ConsoleCapture console;
        EXPECT_EQ(audio.play(click, {.channel = channel}), 0);
        audio.stop(channel);
        audio.rewind(channel);
        audio.setVolume(channel, 0.5);
        EXPECT_FALSE(audio.isChannelActive(channel));
        EXPECT_EQ(audio.getVolume(channel), 0.0);
        // Refused before the back end, so the log stays empty, and the volume reads 0 rather than
        // the usual 1.
        EXPECT_THAT(recording->lines(), IsEmpty());
        EXPECT_TRUE(console.contains("WARNING: audio: there is no channel " + std::to_string(channel)));
    }
    EXPECT_FALSE(audio.isChannelActive(0));
}

class VolumeTest : public RecordingAudioTest {};

TEST_F(VolumeTest, ChannelVolumePersistsAcrossPlays) {
    audio.setVolume(5, 0.25);
    audio.play(click, {.channel = 5});
    audio.play(swipe, {.channel = 5});
    EXPECT_DOUBLE_EQ(audio.getVolume(5), 0.25);
    audio.setVolume(5, 0.75); // while playing
    // The volume belongs to the channel and not to the sound, so it survives replacement and a
    // natural end.
    recording->fireFinished(5);
    audio.play(click, {.channel = 5});
    EXPECT_DOUBLE_EQ(audio.getVolume(5), 0.75);
    EXPECT_DOUBLE_EQ(audio.getVolume(6), 1.0);
    // Set once each, not again for every play.
    EXPECT_THAT(recording->lines(),
                ElementsAre("volume channel=5 value=0.25", "play Sounds/click.wav channel=5 loops=0 fadein=0",
                            "play Sounds/swipe.wav channel=5 loops=0 fadein=0", "volume channel=5 value=0.75",
                            "play Sounds/click.wav channel=5 loops=0 fadein=0"));
}

TEST_F(VolumeTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        double asked, kept;
    };
    // NaN needs care: it compares false with both bounds, so a plain clamp would pass it on. Here
    // it must become 0.
    for (Case c :
         {Case{0.3, 0.3}, Case{1.5, 1.0}, Case{-0.5, 0.0}, Case{std::nan(""), 0.0}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.asked);
        audio.setVolume(8, c.asked);
        EXPECT_DOUBLE_EQ(audio.getVolume(8), c.kept);
        audio.setMasterVolume(c.asked);
        EXPECT_DOUBLE_EQ(audio.getMasterVolume(), c.kept);
    }
}

TEST_F(VolumeTest, ChannelZeroSetsEveryChannel) {
    audio.setVolume(0, 0.4);
    for (int c = 1; c <= Audio::CHANNEL_COUNT; ++c)
        EXPECT_DOUBLE_EQ(audio.getVolume(c), 0.4) << c;
    EXPECT_EQ(recording->lines().size(), static_cast<size_t>(Audio::CHANNEL_COUNT));
    audio.setVolume(2, 0.0);
    // Reading channel 0 gives the mean: 31 channels at 0.4 and one at 0 make 12.4 / 32 = 0.3875.
    // The tolerance covers the rounding of the sum.
    EXPECT_NEAR(audio.getVolume(0), 0.4 * 31 / 32, 1e-12);
}

TEST_F(VolumeTest, MasterZeroLeavesTheChannelVolumesAlone) {
    audio.setVolume(1, 0.5);
    audio.setMasterVolume(0);
    EXPECT_DOUBLE_EQ(audio.getMasterVolume(), 0.0);
    EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.5);
    EXPECT_EQ(recording->lines().back(), "master value=0");
}

TEST(AudioVolumeBeforeOpen, VolumesSetBeforeOpenReachTheBackEnd) {
    audiotest::TempFolder folder;
    Audio audio(folder.path());
    // No device is open yet, so the values are only remembered. open() then sends those that were
    // changed, the channel first and the master last; the 31 untouched channels send nothing.
    audio.setVolume(2, 0.5);
    audio.setMasterVolume(0.8);
    auto backend = std::make_unique<RecordingBackend>();
    auto log = backend->log();
    audio.open(std::move(backend));
    EXPECT_THAT(*log, ElementsAre("volume channel=2 value=0.5", "master value=0.8"));
}

class CompletionTest : public RecordingAudioTest {
protected:
    // The listener is shared by the whole process and one test's captures a local vector by
    // reference, so it must be gone before the next test.
    void TearDown() override { ErrorGuard::setListener(nullptr); }
};

TEST_F(CompletionTest, OnCompleteRunsOnlyFromPump) {
    audio.play(click, {.channel = 5, .onComplete = done.callback("click")});
    audio.play(swipe, {.channel = 6, .onComplete = done.callback("swipe")});
    // Fired against the order of play(): the callbacks follow the order of the ends, 6 before 5.
    recording->fireFinished(6);
    recording->fireFinished(5);
    EXPECT_THAT(done.calls, IsEmpty());
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("swipe", true), Pair("click", true)));
    audio.pump(); // each runs once
    EXPECT_EQ(done.calls.size(), 2u);
    EXPECT_FALSE(recording->fireFinished(5));
}

TEST_F(CompletionTest, AThrowingCallbackDoesNotStopTheOthers) {
    std::vector<std::string> errors;
    ErrorGuard::setListener([&](const UnhandledError& e) {
        errors.push_back(e.message);
        return true;
    });
    audio.play(click,
               {.channel = 5, .onComplete = [](bool) { throw std::runtime_error("broken callback"); }});
    audio.play(swipe, {.channel = 6, .onComplete = done.callback("swipe")});
    // The throwing callback is fired first so that the swipe's is still waiting behind it when the
    // exception comes.
    recording->fireFinished(5);
    recording->fireFinished(6);
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("swipe", true)));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("broken callback"));
}

TEST_F(CompletionTest, ACallbackMayPlayTheNextSound) {
    audio.play(theme, {.onComplete = [&](bool) {
                   // Runs inside pump(), with channel 1 already free, so battle starts there and
                   // must still be playing when pump() returns.
                   audio.play(battle, {.loops = -1, .onComplete = done.callback("battle")});
               }});
    recording->fireFinished(1);
    audio.pump();
    EXPECT_TRUE(audio.isChannelActive(1));
    EXPECT_EQ(recording->lines().back(), "play Music/battle.wav channel=1 loops=-1 fadein=0");
    audio.stop(1);
    audio.pump();
    EXPECT_THAT(done.calls, ElementsAre(Pair("battle", false)));
}

TEST_F(CompletionTest, CloseDropsWhatIsStillPending) {
    auto log = recording->log();
    audio.play(click, {.channel = 5, .onComplete = done.callback("finished")});
    audio.play(swipe, {.channel = 6, .loops = -1, .onComplete = done.callback("playing")});
    // Leaves one sound of each sort: click has finished and waits in the queue, swipe still plays.
    // close() reports neither.
    recording->fireFinished(5);
    audio.close();
    audio.close(); // twice is fine
    audio.pump();
    EXPECT_THAT(done.calls, IsEmpty());
    EXPECT_EQ(audio.backendName(), "silent");
    // The second close() does not reach the back end.
    EXPECT_EQ(std::count(log->begin(), log->end(), "close"), 1);
}

} // namespace
} // namespace engine
