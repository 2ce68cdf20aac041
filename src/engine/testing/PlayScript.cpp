/*
 * Turns the text of a play script into checked commands and runs them against a target. Parsing
 * splits each line into words, matches them to the argument shapes of the verb, then checks number
 * limits and keywords, stopping at the first bad line. The runner maps each command to one call on
 * the target, where an empty string means success and other text is the reason for failure. It
 * indexes arguments without checking their count, so it depends on commands that parse has
 * accepted.
 */
#include "engine/testing/PlayScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace engine {

// Words are appended to out, so the caller passes an empty list. On an unclosed quote it returns
// false, and the words before the quote are already in out.
bool PlayScript::splitWords(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A # starts a comment only where a word could begin: in a#b it is an ordinary character,
        // and inside quotes it is text.
        if (c == '#') break;
        std::string word;
        // A quote opens a quoted word only at the start of a word. Two quotes with nothing between
        // them give an empty word, which still counts as an argument.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash that ends the line has nothing to escape and is kept as it is; the
                // word is then reported as unclosed.
                if (d == '\\' && i < line.size()) {
                    // \n is a line break (the two-line toasts); any other escaped character is itself.
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        out.push_back(word);
    }
    return true;
}

namespace {
// The whole word must be used up by strtod, so 12px is no number. Forms such as 1e3, inf and nan
// do pass, which is why the limits are checked separately for finite values.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

double numberOf(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

// Why a command's numbers are out of bounds; empty when they are all in.
std::string numbersProblem(const PlayCommand& c) {
    // The isfinite test refuses inf and nan, which a script can spell out as words.
    const auto within = [](double v, double low, double high) {
        return std::isfinite(v) && v >= low && v <= high;
    };
    if (c.verb == "wait" && !c.args.empty() && c.args[0] == "network") {
        if (c.args.size() == 2 && !within(numberOf(c.args[1]), 0, PlayScript::MAX_NETWORK_WAIT_MS))
            return "wait network takes a limit from 0 to " +
                   std::to_string(int64_t(PlayScript::MAX_NETWORK_WAIT_MS)) + " ms";
        return "";
    }
    if (c.verb == "wait") {
        // A word that isn't a number can get this far: "wait soon" reads as 0, passes the limit,
        // and is refused by a later check in parse.
        if (!within(numberOf(c.args[0]), 0, PlayScript::MAX_WAIT_MS))
            return "wait takes a finite time from 0 to " + std::to_string(int64_t(PlayScript::MAX_WAIT_MS)) +
                   " ms";
        return "";
    }
    if (c.verb == "skip") {
        if (!within(numberOf(c.args[0]), -PlayScript::MAX_SKIP_SECONDS, PlayScript::MAX_SKIP_SECONDS))
            return "skip takes a finite number of seconds within " +
                   std::to_string(int64_t(PlayScript::MAX_SKIP_SECONDS)) + " either way";
        return "";
    }
    for (const auto& a : c.args)
        if (isNumber(a) && !within(numberOf(a), -PlayScript::MAX_COORDINATE, PlayScript::MAX_COORDINATE))
            return c.verb + " takes finite coordinates within " +
                   std::to_string(int64_t(PlayScript::MAX_COORDINATE)) + " either way";
    return "";
}

// Verb, then the shapes of arguments it takes: 'n' number, 't' text, 'w' word.
struct Shape {
    const char* verb;
    // One letter for each argument, so the length of a form is also the argument count; the empty
    // form means the verb stands alone.
    std::vector<std::string> forms;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> s = {
        {"tap", {"t", "nn"}},     {"press", {"nn"}}, {"move", {"nn"}},  {"release", {"nn"}},
        {"swipe", {"w", "nnnn"}}, {"back", {""}},    {"type", {"t"}},   {"wait", {"n", "w", "wn"}},
        {"skip", {"n"}},          {"suspend", {""}}, {"resume", {""}},  {"expect", {"wt", "ww"}},
        {"shot", {"t"}},          {"record", {"t"}}, {"restart", {""}}, {"quit", {""}},
    };
    return s;
}

// Only 'n' restricts what an argument may be; 't' and 'w' accept any word, and keywords are
// checked later in parse. So "tap 3" fits the form "t" and means the text 3, not a position.
bool matches(const std::vector<std::string>& args, const std::string& form) {
    if (args.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i)
        if (form[i] == 'n' && !isNumber(args[i])) return false;
    return true;
}
} // namespace

// The limit counts bytes, not characters, and the three dots come on top of it. When the cut falls
// on the second byte of a two-byte character, the whole character is dropped.
std::string PlayScript::clipped(const std::string& text) {
    if (text.size() <= MESSAGE_TEXT_CHARS) return text;
    std::size_t cut = MESSAGE_TEXT_CHARS;
    // Back off continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// On an error the result holds the message and its line, along with the commands accepted before
// it, so callers must look at the error first.
PlayParseResult PlayScript::parse(const std::string& text) {
    PlayParseResult r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so reported numbers match the lines of the
        // script text.
        ++n;
        // getline leaves the carriage return of a CRLF line ending in place, and it would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!splitWords(line, words, error)) {
            r.error = error;
            r.errorLine = n;
            return r;
        }
        if (words.empty()) continue;
        PlayCommand c{n, words[0], {words.begin() + 1, words.end()}, line};
        // Kept apart so that a misspelt verb and a known verb with the wrong arguments get
        // different messages.
        bool known = false, fits = false;
        for (const auto& s : shapes()) {
            if (c.verb != s.verb) continue;
            known = true;
            for (const auto& f : s.forms)
                fits = fits || matches(c.args, f);
        }
        if (!known) {
            r.error = "unknown command '" + clipped(c.verb) + "'";
        } else if (!fits) {
            // This test has to come before numbersProblem, which reads the first argument of wait
            // and skip without checking that there is one.
            r.error = "wrong arguments for '" + c.verb + "'";
        } else if (const std::string problem = numbersProblem(c); !problem.empty()) {
            r.error = problem;
        } else if (c.verb == "wait" && !isNumber(c.args[0]) && c.args[0] != "network") {
            // The form "w" lets any single word through, so words other than network are turned
            // away here.
            r.error = "wait takes a time in ms, or network";
        } else if (c.verb == "swipe" && c.args.size() == 1 && c.args[0] != "left" && c.args[0] != "right") {
            r.error = "swipe takes left, right or four numbers";
        } else if (c.verb == "expect") {
            const std::string& what = c.args[0];
            if (what != "scene" && what != "text" && what != "no-text" && what != "file" &&
                what != "no-file")
                r.error = "expect takes scene, text, no-text, file or no-file";
        }
        if (!r.error.empty()) {
            r.errorLine = n;
            return r;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

std::string PlayScriptRunner::runOne(const PlayCommand& c, PlayTarget& t, bool& quit) {
    auto num = [&](size_t i) { return numberOf(c.args[i]); };
    const std::string& v = c.verb;
    // The argument count tells the two kinds of tap apart: one is a text to find, two are a
    // position.
    if (v == "tap")
        return c.args.size() == 1 ? t.tapText(c.args[0]) : t.tapPoint(float(num(0)), float(num(1)));
    if (v == "press") return t.press(float(num(0)), float(num(1)));
    if (v == "move") return t.move(float(num(0)), float(num(1)));
    if (v == "release") return t.release(float(num(0)), float(num(1)));
    if (v == "swipe") {
        if (c.args.size() == 4) return t.swipe(float(num(0)), float(num(1)), float(num(2)), float(num(3)));
        // A sideways swipe across the middle of the screen.
        bool left = c.args[0] == "left";
        // The direction names where the finger goes: left runs from x 500 to 150 at a constant
        // height.
        return left ? t.swipe(500, 187, 150, 187) : t.swipe(150, 187, 500, 187);
    }
    if (v == "back") return t.back();
    if (v == "type") return t.type(c.args[0]);
    // Has to stand before the plain wait, where "network" would be read as the number 0 and wait
    // for nothing.
    if (v == "wait" && c.args[0] == "network")
        return t.waitNetwork(c.args.size() == 2 ? num(1) : PlayScript::DEFAULT_NETWORK_WAIT_MS);
    if (v == "wait") return t.wait(num(0));
    if (v == "skip") return t.skip(num(0));
    if (v == "suspend") return t.suspend();
    if (v == "resume") return t.resume();
    if (v == "expect") {
        const std::string& what = c.args[0];
        if (what == "scene") return t.expectScene(c.args[1]);
        if (what == "text") return t.expectText(c.args[1], true);
        if (what == "no-text") return t.expectText(c.args[1], false);
        // Only file and no-file are left at this point, because parse refuses other keywords.
        return t.expectFile(c.args[1], what == "file");
    }
    if (v == "shot") return t.shot(c.args[0]);
    if (v == "record") return t.record(c.args[0]);
    if (v == "restart") return t.restart();
    if (v == "quit") {
        // Set before the target answers, but run looks at the answer first, so a quit that fails
        // is reported as a failure and not as a quit.
        quit = true;
        return t.quit();
    }
    return "unknown command '" + v + "'";
}

// Runs the commands in order and stops at the first failure, so the failed count is 0 or 1 and
// passed tells how many commands succeeded before it.
PlayScriptRunner::Result PlayScriptRunner::run(const std::vector<PlayCommand>& commands, PlayTarget& target) {
    Result r;
    for (const auto& c : commands) {
        bool quit = false;
        std::string why = runOne(c, target, quit);
        if (!why.empty()) {
            r.failed = 1;
            r.failedLine = c.line;
            r.message = why;
            return r;
        }
        // A successful quit is counted as passed too, and the commands after it are not run.
        ++r.passed;
        if (quit) {
            r.quit = true;
            break;
        }
    }
    return r;
}

} // namespace engine
