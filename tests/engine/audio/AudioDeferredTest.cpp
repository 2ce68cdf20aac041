#include "AudioTestFiles.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

// The device opens late, as the runtime opens it after the first frame: what the game asked for
// before then has to be there once it opens.
class DeferredAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeWav("Sounds/click.wav");
        folder.writeWav("Music/theme.wav");
        folder.writeWav("Music/battle.wav");
        audio.deferOpen();
        click = audio.loadSound("Sounds/click.wav");
        theme = audio.loadStream("Music/theme.mp3");
        battle = audio.loadStream("Music/battle.wav");
        ASSERT_TRUE(click && theme && battle);
    }
    // Opens the recording device; its log from then on.
    std::shared_ptr<const std::vector<std::string>> openDevice() {
        auto backend = std::make_unique<RecordingBackend>();
        recording = backend.get();
        auto log = backend->log();
        EXPECT_TRUE(audio.open(std::move(backend)));
        EXPECT_FALSE(audio.isDeferred());
        return log;
    }
    std::function<void(bool)> note(const std::string& name) {
        return [this, name](bool completed) { ends.emplace_back(name, completed); };
    }

    audiotest::TempFolder folder;
    Audio audio{folder.path()};
    RecordingBackend* recording = nullptr;
    SoundHandle click, theme, battle;
    std::vector<std::pair<std::string, bool>> ends;
};

TEST_F(DeferredAudioTest, MusicWaitsForTheDeviceAndEffectsPlaySilently) {
    EXPECT_EQ(audio.play(click, {.channel = 5, .onComplete = note("click")}), 5);
    EXPECT_EQ(audio.play(theme, {.channel = 1, .loops = -1, .fadeinMs = 1000, .onComplete = note("theme")}),
              1);
    EXPECT_TRUE(audio.isChannelActive(1)); // asked for, so on, though nothing is heard yet
    audio.pump();
    EXPECT_THAT(ends, ElementsAre(Pair("click", true)));

    auto log = openDevice();
    // Every sound loaded before is decoded now; the music starts as asked, the effect is not replayed.
    EXPECT_THAT(*log, ElementsAre("load sound Sounds/click.wav", "load stream Music/theme.wav",
                                  "load stream Music/battle.wav",
                                  "play Music/theme.wav channel=1 loops=-1 fadein=1000"));
    EXPECT_TRUE(audio.isChannelActive(1));
    // The handles held from before play on the device, and the music's end still reaches its caller.
    EXPECT_EQ(audio.play(click, {.channel = 6}), 6);
    EXPECT_EQ(log->back(), "play Sounds/click.wav channel=6 loops=0 fadein=0");
    audio.stop(1);
    audio.pump();
    EXPECT_THAT(ends, ElementsAre(Pair("click", true), Pair("theme", false)));
}

TEST_F(DeferredAudioTest, AFiniteTrackEndsWhenTheDevicePlaysItOut) {
    audio.play(battle, {.onComplete = note("battle")});
    audio.pump();
    EXPECT_THAT(ends, IsEmpty()) << "not ended before it was heard";
    openDevice();
    audio.pump();
    EXPECT_THAT(ends, IsEmpty());
    recording->fireFinished(1);
    audio.pump();
    EXPECT_THAT(ends, ElementsAre(Pair("battle", true)));
}

// What happens to the waiting music before the device opens.
struct BeforeOpen {
    const char* name;
    std::function<void(Audio&, const SoundHandle& click, const SoundHandle& battle)> act;
    const char* played; // the music the device starts, "" for none
};

class WaitingMusicTest : public DeferredAudioTest, public ::testing::WithParamInterface<BeforeOpen> {};

TEST_P(WaitingMusicTest, EndsOrIsReplacedAsPlayingMusicWould) {
    audio.play(theme, {.loops = -1, .onComplete = note("theme")});
    GetParam().act(audio, click, battle);
    audio.pump();
    EXPECT_THAT(ends, ElementsAre(Pair("theme", false)));
    auto log = openDevice();
    const std::string played = GetParam().played;
    EXPECT_THAT(*log, Not(Contains("play Music/theme.wav channel=1 loops=-1 fadein=0")));
    if (played.empty()) {
        EXPECT_EQ(log->back(), "load stream Music/battle.wav");
        EXPECT_FALSE(audio.isChannelActive(1));
    } else {
        EXPECT_EQ(log->back(), "play " + played + " channel=1 loops=-1 fadein=0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitingMusicTest,
    ::testing::Values(
        BeforeOpen{"StoppedOnItsChannel", [](Audio& a, auto&, auto&) { a.stop(1); }, ""},
        BeforeOpen{"AllStopped", [](Audio& a, auto&, auto&) { a.stopAll(); }, ""},
        BeforeOpen{"AnEffectOnItsChannel",
                   [](Audio& a, const SoundHandle& click, auto&) { a.play(click, {.channel = 1}); }, ""},
        BeforeOpen{"AnotherTrack",
                   [](Audio& a, auto&, const SoundHandle& battle) { a.play(battle, {.loops = -1}); },
                   "Music/battle.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeferredAudioTest, WithoutADeviceTheWaitingMusicGoesOnSilently) {
    audio.play(battle, {.onComplete = note("battle")});
    EXPECT_FALSE(audio.open(nullptr));
    EXPECT_FALSE(audio.isDeferred());
    audio.pump();
    EXPECT_THAT(ends, ElementsAre(Pair("battle", true))); // a finite silent play ends at once
    EXPECT_EQ(audio.play(click), 4);
}

TEST(AudioNotDeferred, MusicBeforeOpenPlaysSilentlyAtOnce) {
    audiotest::TempFolder folder;
    folder.writeWav("Music/theme.wav");
    Audio audio(folder.path());
    bool ended = false;
    audio.play(audio.loadStream("Music/theme.wav"), {.onComplete = [&](bool) { ended = true; }});
    audio.pump();
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace engine
