/*
 * Checks how a resource name becomes a sound handle and what an empty handle does, with a
 * RecordingBackend in place of a real device. The fixture opens Audio over a temporary folder, and
 * the tests put their files there before loading. They then compare the handle, the calls that
 * reached the back end and the warnings on the console. The last tests pass handles on to play,
 * rewind and the name registry.
 */
#include "AudioTestFiles.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/system/Console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move: open() gets the ownership, and the local
        // unique_ptr is empty afterwards.
        recording = backend.get();
        ASSERT_TRUE(audio.open(std::move(backend)));
    }

    // Declared before audio, whose initializer uses its path, so it also outlives audio.
    audiotest::TempFolder folder;
    Audio audio{folder.path()};
    RecordingBackend* recording = nullptr;
};

struct PathCase {
    std::vector<std::string> files; // what exists in the resource folder
    std::string asked;
    std::string loaded; // empty: nothing loads
};

class AudioPathTest : public AudioLoadTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(AudioPathTest, LoadsTheFileTheRuleFinds) {
    const PathCase& c = GetParam();
    for (const auto& f : c.files)
        folder.writeWav(f);
    ConsoleCapture console;

    // Both loaders must follow the same name rule, so each case runs twice: a missing theme.mp3
    // gives theme.wav once as a sound and once as a stream.
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "loadStream" : "loadSound");
        SoundHandle sound = stream ? audio.loadStream(c.asked) : audio.loadSound(c.asked);
        if (c.loaded.empty()) {
            EXPECT_EQ(sound, nullptr);
        } else {
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->path(), c.loaded);
            EXPECT_EQ(sound->isStream(), stream);
        }
    }
    if (c.loaded.empty()) {
        // A name that finds no file stops before the back end; the two console lines are one
        // warning from each loader.
        EXPECT_THAT(recording->lines(), IsEmpty());
        EXPECT_EQ(console.lines().size(), 2u);
        EXPECT_TRUE(console.contains("WARNING: audio: no sound file " + c.asked));
    } else {
        EXPECT_THAT(recording->lines(), ElementsAre("load sound " + c.loaded, "load stream " + c.loaded));
        EXPECT_THAT(console.lines(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AudioPathTest,
    ::testing::Values(
        // The generated placeholders are WAV data: a missing .mp3 is read as .wav.
        PathCase{{"Music/theme.wav"}, "Music/theme.mp3", "Music/theme.wav"},
        // A real .mp3 is preferred to the placeholder.
        PathCase{{"Music/theme.mp3", "Music/theme.wav"}, "Music/theme.mp3", "Music/theme.mp3"},
        PathCase{{"Sounds/click.wav"}, "Sounds/click.wav", "Sounds/click.wav"},
        // Only .mp3 maps; other names must exist as they are.
        PathCase{{"Sounds/click.mp3"}, "Sounds/click.wav", ""},
        PathCase{{"Sounds/click.wav"}, "Sounds/click.ogg", ""}, PathCase{{}, "Music/theme.mp3", ""},
        PathCase{{"Music/theme.wav"}, "Music/other.mp3", ""},
        // ".mp3" alone is no name to map.
        PathCase{{".wav"}, ".mp3", ""}, PathCase{{}, "", ""}));

TEST_F(AudioLoadTest, AFolderIsNoSoundFile) {
    // The name exists, so a bare existence check would accept it.
    std::filesystem::create_directories(folder / "Sounds/click.wav");
    ConsoleCapture console;
    EXPECT_EQ(audio.loadSound("Sounds/click.wav"), nullptr);
    EXPECT_TRUE(console.contains("no sound file"));
}

TEST_F(AudioLoadTest, AnEmptyHandlePlaysNothingAndTouchesNoChannel) {
    ConsoleCapture console;
    SoundHandle missing = audio.loadSound("Sounds/missing.wav");
    ASSERT_EQ(missing, nullptr);
    bool called = false;
    // Channel 5 is asked for outright, yet the result is 0 and the callback is not even queued, as
    // the pump below shows.
    EXPECT_EQ(audio.play(missing, {.channel = 5, .onComplete = [&](bool) { called = true; }}), 0);
    EXPECT_EQ(audio.play(missing), 0);
    audio.rewind(missing);
    audio.pump();
    EXPECT_FALSE(called);
    EXPECT_FALSE(audio.isChannelActive(5));
    EXPECT_THAT(recording->lines(), IsEmpty());
}

TEST_F(AudioLoadTest, RegistryFindsHandlesByName) {
    folder.writeWav("Sounds/swipe.wav");
    folder.writeWav("Sounds/click.wav");
    SoundHandle swipe = audio.loadSound("Sounds/swipe.wav");
    SoundHandle click = audio.loadSound("Sounds/click.wav");

    audio.registerHandle("swipeSound", swipe);
    EXPECT_EQ(audio.handle("swipeSound"), swipe);
    EXPECT_EQ(audio.handle("clickSound"), nullptr);
    // The lookup is case-sensitive.
    EXPECT_EQ(audio.handle("swipesound"), nullptr);

    audio.registerHandle("swipeSound", click); // registering again replaces
    EXPECT_EQ(audio.handle("swipeSound"), click);

    // An empty handle may be registered; looking it up gives the same null as an unknown name, and
    // playing that gives 0.
    audio.registerHandle("missingSound", audio.loadSound("Sounds/missing.wav"));
    EXPECT_EQ(audio.handle("missingSound"), nullptr);
    EXPECT_EQ(audio.play(audio.handle("missingSound")), 0);

    // The path in the log shows which sound the name stands for now: click, not swipe.
    EXPECT_EQ(audio.play(audio.handle("swipeSound"), {.channel = 3}), 3);
    EXPECT_EQ(recording->lines().back(), "play Sounds/click.wav channel=3 loops=0 fadein=0");
}

} // namespace
} // namespace engine
