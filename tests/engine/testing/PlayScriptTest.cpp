/*
 * Checks play scripts in their two stages. PlayScript::parse turns text into commands that carry a
 * verb, its arguments and a line number, or gives an error and the line it is on;
 * PlayScriptRunner::run then passes the commands in order to a PlayTarget. Parsing is tested
 * mostly with tables of lines. Running is tested against FakeTarget, which writes down what it is
 * asked as plain strings, so order, early stops and defaults show up as a list to compare.
 */
#include <gtest/gtest.h>

#include "engine/testing/PlayScript.h"

using engine::PlayScript;
using engine::PlayScriptRunner;

namespace {

// One script line and the single command it must give. Arguments are compared as text after
// unquoting, so 45.5 stays the string "45.5" here.
struct ParseCase {
    const char* line;
    const char* verb;
    std::vector<std::string> args;
};

class PlayScriptParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PlayScriptParse, ReadsVerbAndWords) {
    auto r = PlayScript::parse(GetParam().line);
    // ASSERT rather than EXPECT, here and on the size: after a failed parse there may be no
    // commands[0] to read.
    ASSERT_EQ(r.error, "") << GetParam().line;
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].verb, GetParam().verb);
    EXPECT_EQ(r.commands[0].args, GetParam().args);
}

// Two layers of escaping meet in these rows. The C++ literal with four backslashes is a script
// with two, which parse to one real backslash followed by the letter n. The row with two
// backslashes before n reaches the parser as one, and there it becomes a newline. A # after the
// closing quote starts a comment.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlayScriptParse,
    testing::Values(
        ParseCase{"tap \"Hire Hero\"", "tap", {"Hire Hero"}},
        ParseCase{"tap 120 45.5", "tap", {"120", "45.5"}},
        ParseCase{"tap \"Say \\\"hi\\\"\"", "tap", {"Say \"hi\""}},
        ParseCase{"expect text \"Inventory Full\\nItems\"", "expect", {"text", "Inventory Full\nItems"}},
        ParseCase{"tap \"a\\\\n\"", "tap", {"a\\n"}},
        ParseCase{"tap \"The Smith's Forge\"  # comment", "tap", {"The Smith's Forge"}},
        ParseCase{"swipe left", "swipe", {"left"}}, ParseCase{"swipe 1 2 3 4", "swipe", {"1", "2", "3", "4"}},
        ParseCase{"back", "back", {}}, ParseCase{"wait 500", "wait", {"500"}},
        ParseCase{"wait network", "wait", {"network"}},
        ParseCase{"wait network 2000", "wait", {"network", "2000"}}, ParseCase{"skip 600", "skip", {"600"}},
        ParseCase{"expect scene MainMenu", "expect", {"scene", "MainMenu"}},
        ParseCase{"expect no-text \"Done\"", "expect", {"no-text", "Done"}},
        ParseCase{"expect file PlayerData.txt", "expect", {"file", "PlayerData.txt"}},
        ParseCase{"expect no-file PlayerData.txt", "expect", {"no-file", "PlayerData.txt"}},
        ParseCase{"shot start.png", "shot", {"start.png"}}, ParseCase{"type \"a@b.c\"", "type", {"a@b.c"}},
        ParseCase{"restart", "restart", {}}));

// A script that must be refused. The line counts from 1, and error is only a fragment that the
// message has to contain, so the rest of the wording may change.
struct BadCase {
    const char* script;
    int line;
    const char* error;
};

class PlayScriptErrors : public testing::TestWithParam<BadCase> {};

TEST_P(PlayScriptErrors, NamesTheLine) {
    auto r = PlayScript::parse(GetParam().script);
    EXPECT_EQ(r.errorLine, GetParam().line);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Errors, PlayScriptErrors,
                         testing::Values(BadCase{"wait 5\njump 3", 2, "unknown command"},
                                         BadCase{"tap \"open", 1, "unclosed quote"},
                                         BadCase{"wait soon", 1, "wait takes a time in ms, or network"},
                                         BadCase{"wait soon 5", 1, "wait takes a time in ms, or network"},
                                         BadCase{"wait network 60001", 1, "wait network takes a limit"},
                                         BadCase{"tap 1 2 3", 1, "wrong arguments"},
                                         BadCase{"swipe up", 1, "swipe takes"},
                                         BadCase{"# ok\n\nexpect colour red", 3, "expect takes"}));

// Numbers a run could never finish or convert: refused before anything runs.
INSTANTIATE_TEST_SUITE_P(Bounds, PlayScriptErrors,
                         testing::Values(BadCase{"wait 1e300", 1, "wait takes a finite time"},
                                         BadCase{"wait inf", 1, "wait takes a finite time"},
                                         BadCase{"wait nan", 1, "wait takes a finite time"},
                                         BadCase{"wait -1", 1, "wait takes a finite time"},
                                         BadCase{"wait 3600001", 1, "wait takes a finite time"},
                                         BadCase{"skip 1e300", 1, "skip takes a finite number"},
                                         BadCase{"skip -1e300", 1, "skip takes a finite number"},
                                         BadCase{"skip nan", 1, "skip takes a finite number"},
                                         BadCase{"tap nan nan", 1, "tap takes finite coordinates"},
                                         BadCase{"press 1e300 0", 1, "press takes finite coordinates"},
                                         BadCase{"swipe 0 0 0 inf", 1, "swipe takes finite coordinates"}));

// The limits are inclusive. This pairs with the Bounds rows above: wait 3600000 passes while
// 3600001 is refused, and wait 0 passes while -1 is refused.
TEST(PlayScriptParse, TakesTheBoundsThemselves) {
    for (const char* line :
         {"wait 0", "wait 3600000", "skip -3155760000", "skip 3155760000", "tap -100000 100000"})
        EXPECT_EQ(PlayScript::parse(line).error, "") << line;
}

// An error quotes the script's own text, so without a cut a 5000-character word would fill the
// message.
TEST(PlayScriptParse, MessagesCutALongText) {
    const std::string verb(5000, 'x');
    const auto r = PlayScript::parse(verb);
    EXPECT_EQ(r.error, "unknown command '" + std::string(PlayScript::MESSAGE_TEXT_CHARS, 'x') + "...'");
    EXPECT_EQ(PlayScript::clipped("short"), "short");
    // A cut never splits a character: "é" is two bytes straddling the limit here.
    const std::string accented = std::string(PlayScript::MESSAGE_TEXT_CHARS - 1, 'a') + "\xC3\xA9" + "tail";
    // The limit falls between the two bytes of the accented letter. The cut moves back to before
    // it, leaving one byte less than the limit and then the dots.
    EXPECT_EQ(PlayScript::clipped(accented), std::string(PlayScript::MESSAGE_TEXT_CHARS - 1, 'a') + "...");
}

TEST(PlayScriptParse, SkipsBlankAndCommentLines) {
    auto r = PlayScript::parse("# start\n\n   \nwait 1\r\n# end\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].line, 4);
}

// Records what the runner asks, failing where told.
class FakeTarget : public engine::PlayTarget {
public:
    std::vector<std::string> calls;
    // Compared with the whole recorded string, arguments included, such as "text Won". Left empty
    // it matches no call, because no recorded string is empty.
    std::string failOn;
    // Records before deciding, so the failing call is in the list too. An empty result means
    // success to the runner; other text becomes its failure message.
    std::string note(const std::string& c) {
        calls.push_back(c);
        return c == failOn ? "failed: " + c : "";
    }
    std::string tapText(const std::string& t) override { return note("tapText " + t); }
    // The casts drop the fraction: 45.5 is recorded as 45.
    std::string tapPoint(float x, float y) override {
        return note("tapPoint " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    std::string press(float, float) override { return note("press"); }
    std::string move(float, float) override { return note("move"); }
    std::string release(float, float) override { return note("release"); }
    // Keeps only the direction, so tests need not know which coordinates the runner picks for left
    // and right. Equal x values would read as rightwards.
    std::string swipe(float x1, float, float x2, float) override {
        return note(x1 > x2 ? "swipe leftwards" : "swipe rightwards");
    }
    std::string back() override { return note("back"); }
    std::string type(const std::string& t) override { return note("type " + t); }
    std::string wait(double ms) override { return note("wait " + std::to_string(int(ms))); }
    std::string waitNetwork(double ms) override { return note("wait network " + std::to_string(int(ms))); }
    std::string skip(double s) override { return note("skip " + std::to_string(int(s))); }
    std::string suspend() override { return note("suspend"); }
    std::string resume() override { return note("resume"); }
    std::string expectScene(const std::string& n) override { return note("scene " + n); }
    // One method serves both text and no-text; p is true when the text should be there. expectFile
    // works the same way.
    std::string expectText(const std::string& t, bool p) override {
        return note((p ? "text " : "no-text ") + t);
    }
    std::string expectFile(const std::string& n, bool p) override {
        return note((p ? "file " : "no-file ") + n);
    }
    std::string shot(const std::string& n) override { return note("shot " + n); }
    std::string record(const std::string& f) override { return note("record " + f); }
    std::string restart() override { return note("restart"); }
    std::string quit() override { return note("quit"); }
};

// Of four commands, two pass, the third fails and the shot is never asked for. The failed call
// still appears in the list, and failedLine is its line in the script.
TEST(PlayScriptRunner, RunsInOrderAndStopsAtFirstFailure) {
    auto parsed = PlayScript::parse("wait 10\ntap \"Go\"\nexpect text \"Won\"\nshot a.png\n");
    FakeTarget t;
    t.failOn = "text Won";
    auto r = PlayScriptRunner::run(parsed.commands, t);
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.failedLine, 3);
    EXPECT_EQ(r.message, "failed: text Won");
    EXPECT_EQ(t.calls, (std::vector<std::string>{"wait 10", "tapText Go", "text Won"}));
}

TEST(PlayScriptRunner, FileAndNoFileAskOppositeQuestions) {
    auto parsed = PlayScript::parse("expect file a.txt\nexpect no-file a.txt\n");
    FakeTarget t;
    PlayScriptRunner::run(parsed.commands, t);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"file a.txt", "no-file a.txt"}));
}

// The Commands table shows that a bare wait network parses to one argument, so the 10000 ms
// default is filled in by the runner, not the parser.
TEST(PlayScriptRunner, WaitNetworkTakesItsLimitOrTheDefault) {
    auto parsed = PlayScript::parse("wait network\nwait network 2500\n");
    FakeTarget t;
    PlayScriptRunner::run(parsed.commands, t);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"wait network 10000", "wait network 2500"}));
}

// quit is passed to the target and counts as a passed command, hence 3. The wait after it is never
// run. Left means x falls during the swipe, right means it rises.
TEST(PlayScriptRunner, QuitEndsTheScript) {
    auto parsed = PlayScript::parse("swipe left\nswipe right\nquit\nwait 5\n");
    FakeTarget t;
    auto r = PlayScriptRunner::run(parsed.commands, t);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.passed, 3);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"swipe leftwards", "swipe rightwards", "quit"}));
}

} // namespace
