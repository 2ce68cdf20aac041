/*
 * Plays the game headless with random input and records where its rules break. Each round performs
 * one action, notes the screen, and checks the purse, the inventory, the item announcements and
 * the save file; a crash ends the run. Action choices and the seed of each game start come from
 * one generator, so the options' seed steers the whole run. Restarts rebuild the game from its
 * files and compare it with what the save held.
 */
#include "soak/RandomPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/system/Console.h"
#include "engine/system/Files.h"
#include "engine/system/Json.h"
#include "engine/system/Opener.h"
#include "engine/system/QuitRequest.h"
#include "engine/system/Random.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace soak {

namespace fs = std::filesystem;
using engine::Stage;

namespace {
constexpr int64_t DEVICE_START = 1800000000;
// How many recent actions are kept and copied into a failure, to show what led up to it.
constexpr std::size_t TRAIL = 12;
// An episode that breaks the same invariant again and again says nothing new.
constexpr std::size_t FAILURE_LIMIT = 20;
constexpr std::size_t CONSOLE_LINES = 6;
// Rounds in a row on one screen before the back key starts to be favoured.
constexpr int STUCK = 20;

// Looks at the object's own text first, then goes depth first through its visible children, at
// most three levels down. The result labels a target in the trail.
std::string firstText(const engine::DisplayObject& obj, int depth = 3) {
    if (!obj.shownText().empty()) return obj.shownText();
    if (depth == 0 || obj.kind() != engine::DisplayObject::Kind::Group) return "";
    for (const auto& c : static_cast<const engine::Group&>(obj).children())
        if (c->isVisible) {
            if (auto t = firstText(*c, depth - 1); !t.empty()) return t;
        }
    return "";
}

std::string point(float x, float y) {
    return "(" + std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(y))) + ")";
}

// Adds the objects a finger could really reach. A hidden object drops out with its whole subtree,
// unless it is marked hit-testable; children are added before their parent.
void collectTargets(const Stage& stage, const engine::DisplayObjectPtr& obj,
                    std::vector<RandomPlayer::Target>& out) {
    if (obj->isRemoved()) return;
    if (!obj->isHitTestable && (!obj->isVisible || obj->alpha <= 0)) return;
    if (obj->kind() == engine::DisplayObject::Kind::Group)
        for (const auto& c : static_cast<const engine::Group&>(*obj).children())
            collectTargets(stage, c, out);
    if (!obj->hasTouchListener() && !obj->hasTapListener()) return;
    if (!stage.isTouchable(obj.get())) return;
    engine::Bounds b = obj->contentBounds();
    if (b.empty) return;
    // Clipped to the content area, so that the middle is a point on it: a span from -50 to 100
    // becomes 0 to 100, with its middle at 50. What lies wholly outside is dropped.
    b.xMin = std::max(b.xMin, 0.f), b.yMin = std::max(b.yMin, 0.f);
    b.xMax = std::min(b.xMax, Stage::CONTENT_WIDTH), b.yMax = std::min(b.yMax, Stage::CONTENT_HEIGHT);
    if (b.xMin >= b.xMax || b.yMin >= b.yMax) return;
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Only what is topmost at its middle: a touch there reaches it first.
    const auto touches = stage.hitObjects(x, y), taps = stage.hitObjects(x, y, true);
    const bool first = (!touches.empty() && touches.front() == obj) || (!taps.empty() && taps.front() == obj);
    if (!first) return;
    std::string label = firstText(*obj);
    out.push_back({obj, b, label.empty() ? point(x, y) : "\"" + label + "\""});
}

// A file that cannot be read gives an empty string, which then fails to parse as JSON.
std::string readFile(const fs::path& path) {
    auto text = engine::Files::readText(path.string());
    return text ? *text : std::string();
}
} // namespace

void SoakReport::add(const SoakReport& other) {
    actions += other.actions;
    for (const auto& [name, n] : other.screens)
        screens[name] += n;
    failures.insert(failures.end(), other.failures.begin(), other.failures.end());
    crashes.insert(crashes.end(), other.crashes.begin(), other.crashes.end());
    savesChecked += other.savesChecked;
    restarts += other.restarts;
    itemEvents += other.itemEvents;
}

RandomPlayer::RandomPlayer(SoakOptions options) : _o(std::move(options)), _rng(_o.seed) {}

RandomPlayer::~RandomPlayer() {
    stopGame();
}

// The upper end is excluded. Callers that pick an element cast a draw from 0 to size, which gives
// 0 to size - 1, and so must check for an empty list first.
double RandomPlayer::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(_rng);
}

void RandomPlayer::startGame() {
    engine::Runtime::Options o;
    o.headless = true;
    o.dataDir = _o.dataDir;
    o.resourceDir = _o.resourceDir;
    o.deviceStart = _deviceClock;
    // Drawn anew at each start, so a restarted game does not repeat its random course, yet the
    // same run does.
    o.seed = _rng();
    _rt = std::make_unique<engine::Runtime>(o);
    _app = std::make_unique<game::GameApp>(*_rt);
    _harness = std::make_unique<engine::Harness>(*_rt);
    _app->start();
    _rt->core().dispatchSystem("applicationStart");
    _rt->advance(engine::Runtime::FRAME_MS);
    // The ledger starts listening and the holdings are counted at the same moment, after the first
    // frame. What the start itself hands out is therefore in neither.
    _ledger = std::make_unique<ItemLedger>(_app->eventBus);
    _held = holdings(_app->world).units;
}

// Can be called again, or after a start that failed halfway, because each pointer is tested or
// simply reset. The clock and the ledger's count are read before their owners go. The ledger
// leaves the app's bus, so it goes before the app, and the runtime goes last because the app and
// the harness are built on it.
void RandomPlayer::stopGame() {
    if (_rt) _deviceClock = _rt->core().deviceSeconds();
    if (_ledger) _report.itemEvents += _ledger->heard();
    _ledger.reset();
    _harness.reset();
    _app.reset();
    _rt.reset();
}

std::vector<RandomPlayer::Target> RandomPlayer::targets() const {
    std::vector<Target> out;
    const Stage& stage = _rt->core().stage();
    for (const auto& c : stage.children())
        collectTargets(stage, c, out);
    return out;
}

std::string RandomPlayer::tapTarget(const Target& t) {
    // Somewhere near the middle, as a finger lands.
    const float cx = (t.bounds.xMin + t.bounds.xMax) / 2, cy = (t.bounds.yMin + t.bounds.yMax) / 2;
    // Up to 30 percent of the size to either side of the middle: a target from 0 to 100 is touched
    // between 20 and 80.
    const float x = cx + float(uniform(-0.3, 0.3)) * (t.bounds.xMax - t.bounds.xMin);
    const float y = cy + float(uniform(-0.3, 0.3)) * (t.bounds.yMax - t.bounds.yMin);
    _harness->tapPoint(x, y);
    return "tap " + t.label + " at " + point(x, y);
}

// The end point is clamped to the content area, so a swipe near an edge can be shorter than the
// length drawn. Steps run from 2 to 11.
std::string RandomPlayer::swipe() {
    const float x1 = float(uniform(0, Stage::CONTENT_WIDTH)), y1 = float(uniform(0, Stage::CONTENT_HEIGHT));
    const double angle = uniform(0, 2 * M_PI), length = uniform(20, 400);
    const float x2 = std::clamp(x1 + float(length * std::cos(angle)), 0.f, Stage::CONTENT_WIDTH);
    const float y2 = std::clamp(y1 + float(length * std::sin(angle)), 0.f, Stage::CONTENT_HEIGHT);
    const int steps = int(uniform(2, 12));
    _harness->swipe(x1, y1, x2, y2, steps);
    return "swipe " + point(x1, y1) + " to " + point(x2, y2) + " in " + std::to_string(steps);
}

// Without a target it presses a random point. Time advances between press and release, which is
// what makes it a long press.
std::string RandomPlayer::longPress() {
    const auto all = targets();
    float x = float(uniform(0, Stage::CONTENT_WIDTH)), y = float(uniform(0, Stage::CONTENT_HEIGHT));
    std::string what = "long press at ";
    if (!all.empty()) {
        const auto& t = all[std::size_t(uniform(0, double(all.size())))];
        x = (t.bounds.xMin + t.bounds.xMax) / 2, y = (t.bounds.yMin + t.bounds.yMax) / 2;
        what = "long press " + t.label + " at ";
    }
    const double ms = uniform(400, 3000);
    _harness->press(x, y);
    _harness->advance(ms);
    _harness->release(x, y);
    return what + point(x, y) + " for " + std::to_string(int(ms)) + " ms";
}

std::string RandomPlayer::skip() {
    // Seconds to hours, evenly over the orders of magnitude.
    const auto seconds = int64_t(std::pow(10.0, uniform(0, std::log10(6 * 3600.0))));
    const bool away = chance(0.5);
    // Half of the time the game is suspended while the clock jumps, as if the player had left;
    // otherwise the clock moves under a running game.
    if (away) _rt->suspend();
    _rt->skipDeviceSeconds(seconds);
    if (away) _rt->resume();
    _harness->advance(engine::Runtime::FRAME_MS * 2);
    return std::string(away ? "away for " : "clock skip of ") + std::to_string(seconds) + " s";
}

std::string RandomPlayer::restart() {
    // The save tick runs, then the game closes as a window does.
    _harness->advance(600);
    _rt->core().dispatchSystem("applicationExit");
    // The old game is checked a last time while it still exists. This also empties the ledger
    // before it is destroyed.
    for (const auto& broken : check())
        fail(_report.failures, broken);
    // What comes back is what the save holds: a change the game writes only with a later save
    // (a backpack unit spent in battle) is not there yet.
    std::string why;
    // Read before the new game starts, because that game may write the file itself.
    const auto saved = loadSave(why);
    stopGame();
    startGame();
    ++_report.restarts;
    if (!saved) return "restart" + (why.empty() ? std::string(" (no save)") : ": " + why);
    // Startup has refilled _held from the new world. The announced changes are empty, so any
    // difference from the save counts as a failure.
    for (const auto& lost : unannounced(holdings(*saved).units, _held, {}))
        fail(_report.failures, "the restart did not bring back the saved holdings: " + lost);
    const auto &was = *saved->player, &is = *_app->world.player;
    if (is.gold != was.gold || is.silver != was.silver)
        fail(_report.failures, "the restart did not bring back the saved purse: gold " +
                                   std::to_string(was.gold) + " -> " + std::to_string(is.gold) + ", Silver " +
                                   std::to_string(was.silver) + " -> " + std::to_string(is.silver));
    return "restart";
}

std::string RandomPlayer::act() {
    // A player long on one screen reaches for the back key more and more, and so does one on a
    // screen that has had more than its share of the run.
    const auto seen = _report.screens.find(_lastScreen);
    const double share = seen != _report.screens.end() && _report.actions > 0
                             ? double(seen->second) / double(_report.actions)
                             : 0;
    // The larger of two urges, each negative below its threshold. After 50 rounds in a row the
    // first is (50 - 20) / 100 = 0.3, capped at 0.5; a screen with 20 percent of all actions gives
    // (0.2 - 0.1) * 2 = 0.2, capped at 0.4.
    const double leave =
        std::max(std::min(0.5, double(_sameScreen - STUCK) / 100), std::min(0.4, (share - 0.1) * 2));
    if (leave > 0 && chance(leave)) {
        _harness->back();
        return "back key (long on one screen)";
    }
    const double roll = uniform(0, 1);
    // Typing needs a field with the focus. Without one, a roll below 0.1 goes on to the targets.
    if (auto field = _rt->core().stage().keyboardFocus(); field && roll < 0.1) {
        static const char* WORDS[] = {"a",  "Brannock",          "x@y.z",
                                      "  ", "\xc3\xa9t\xc3\xa9", "123456789012345678901234567890"};
        const std::string text = WORDS[std::size_t(uniform(0, 6))];
        _rt->textInput(text);
        _harness->advance(engine::Runtime::FRAME_MS);
        return "type \"" + text + "\"";
    }
    // With no target on the screen the roll falls through to the next branch and becomes a tap at
    // a random point.
    if (roll < 0.58) {
        const auto all = targets();
        if (!all.empty()) return tapTarget(all[std::size_t(uniform(0, double(all.size())))]);
    }
    if (roll < 0.64) {
        const float x = float(uniform(0, Stage::CONTENT_WIDTH)), y = float(uniform(0, Stage::CONTENT_HEIGHT));
        _harness->tapPoint(x, y);
        return "tap at " + point(x, y);
    }
    if (roll < 0.71) return swipe();
    if (roll < 0.78) {
        _harness->back();
        return "back key";
    }
    if (roll < 0.82) return longPress();
    if (roll < 0.95) {
        // From 100 ms to about 5 seconds, again even over the exponent.
        const double ms = std::pow(10.0, uniform(2, 3.7));
        _harness->advance(ms);
        return "wait " + std::to_string(int(ms)) + " ms";
    }
    // This branch gets the last 5 percent of the rolls, so dividing by 0.05 turns the option into
    // a chance per roll: 0.01 becomes 0.2 here, and 0.2 of 5 percent is 1 percent. Until row 14 is
    // seen, time is skipped instead.
    if (chance(_o.restartChance / 0.05) && _app->world.Game->tutorialSeen(14)) return restart();
    return skip();
}

// The limit applies to the list passed in, so failures and crashes fill up separately. The harness
// is null when the start itself failed, and the scene name is then empty.
void RandomPlayer::fail(std::vector<SoakFailure>& into, const std::string& what) {
    if (into.size() >= FAILURE_LIMIT) return;
    into.push_back({_o.seed, _action, _harness ? _harness->sceneName() : "", what, _trail, _console});
}

// A null result has two meanings: with an empty reason there is no save yet, with a text the save
// is bad. Shape and damage are checked before loading, so loadGame sees only records that passed
// both.
std::unique_ptr<game::World> RandomPlayer::loadSave(std::string& why) {
    why.clear();
    const fs::path path = fs::path(_o.dataDir) / game::FileSaveService::SAVE_FILE_NAME;
    if (!fs::exists(path)) return nullptr;
    auto parsed = engine::parseJson(readFile(path));
    if (!parsed) {
        why = "the save does not decode: " + parsed.error.message;
        return nullptr;
    }
    const engine::Json& record = *parsed.value;
    if (auto problem = game::GameObject::saveRecordProblem(record); !problem.empty()) {
        why = "the save is of the wrong shape: " + problem;
        return nullptr;
    }
    if (auto damage = game::GameObject::saveRecordDamage(record); !damage.empty()) {
        why = "the save is damaged: " + damage.front();
        return nullptr;
    }
    // Rebuilt on a world of its own, as the next start would.
    auto world = std::make_unique<game::World>();
    world->Game = std::make_shared<game::GameObject>();
    world->adopt();
    try {
        world->Game->loadGame(record);
    } catch (const std::exception& e) {
        why = std::string("the save does not load: ") + e.what();
        return nullptr;
    }
    return world;
}

std::string RandomPlayer::checkSave() {
    const fs::path path = fs::path(_o.dataDir) / game::FileSaveService::SAVE_FILE_NAME;
    if (!fs::exists(path)) return "";
    std::string text = readFile(path);
    // An unchanged file is not loaded again. The text is stored before the check, so a bad save is
    // reported once and not again until the file changes.
    if (text == _lastSave) return "";
    _lastSave = text;
    ++_report.savesChecked;
    std::string why;
    loadSave(why);
    return why;
}

// Not a pure query: it empties the ledger and moves the baseline in _held forward. Each call
// therefore judges only what happened since the one before, and a second call in a row would not
// repeat an unannounced change.
std::vector<std::string> RandomPlayer::check() {
    std::vector<std::string> out;
    const auto& p = *_app->world.player;
    if (p.gold < 0) out.push_back("gold is " + std::to_string(p.gold));
    if (p.silver < 0) out.push_back("Silver is " + std::to_string(p.silver));
    if (p.key < 0) out.push_back("keys are " + std::to_string(p.key));
    if (p.getInventoryTotal() > p.inventorySize)
        out.push_back("the inventory holds " + std::to_string(p.getInventoryTotal()) + " of " +
                      std::to_string(p.inventorySize));
    Holdings now = holdings(_app->world);
    // The provisions keep a kind packed to its last unit in the item list, greyed, until they close.
    const bool packing = _harness->sceneName() == "QuestProvisionOverlay";
    for (const auto& e : now.emptyStacks)
        if (!packing || e.find("in the item list") == std::string::npos)
            out.push_back("an empty stack: " + e);
    for (const auto& u : unannounced(_held, now.units, _ledger->take()))
        out.push_back("unannounced change: " + u);
    // Done after the comparison, which still needs the old counts.
    _held = std::move(now.units);
    if (auto save = checkSave(); !save.empty()) out.push_back(save);
    return out;
}

SoakReport RandomPlayer::run() {
    _report = {};
    // The game's console goes to the failures' notes, and nothing it opens leaves the process.
    const auto previousSink = engine::Console::setSink([this](const std::string& line) {
        _console.push_back(line);
        if (_console.size() > CONSOLE_LINES) _console.erase(_console.begin());
    });
    const bool wasRecording = engine::Opener::isRecording();
    engine::Opener::setRecording(true);
    // Puts the global console sink and the opener's recording back on every way out, including the
    // early return when the start fails. The sink captures this object, so it must not stay
    // installed after the run.
    struct Restore {
        engine::Console::Sink sink;
        bool recording;
        ~Restore() {
            engine::Console::setSink(sink);
            engine::Opener::setRecording(recording);
            engine::Opener::clearRecorded();
        }
    } restore{previousSink, wasRecording};
    _deviceClock = DEVICE_START;
    // Whatever the data directory held is deleted, so the option has to name a folder kept for
    // these runs.
    fs::remove_all(_o.dataDir);
    fs::create_directories(_o.dataDir);
    if (!_o.startFrom.empty())
        fs::copy(_o.startFrom, _o.dataDir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The quit flag is global; one left set would make the first action restart the game.
    engine::QuitRequest::clearQuit();
    try {
        startGame();
    } catch (const std::exception& e) {
        fail(_report.crashes, std::string("the start threw: ") + e.what());
        return _report;
    }
    for (_action = 1; _action <= _o.actions; ++_action) {
        std::string did;
        try {
            did = act();
        } catch (const std::exception& e) {
            // Pushed before the failure is recorded, because fail() copies the trail.
            _trail.push_back("(threw) " + std::string(e.what()));
            fail(_report.crashes, std::string("an action threw: ") + e.what());
            break;
        }
        // The player who quits starts the game again, from its files.
        if (engine::QuitRequest::quitRequested()) {
            // Cleared first, or the next round would see the same request and restart again.
            engine::QuitRequest::clearQuit();
            did += "; the game quits and starts again: " + restart();
        }
        _trail.push_back(did);
        engine::Opener::clearRecorded();
        if (_trail.size() > TRAIL) _trail.erase(_trail.begin());
        ++_report.actions;
        const std::string scene = _harness->sceneName(), screen = scene.empty() ? "(none)" : scene;
        ++_report.screens[screen];
        if (_o.trace) _o.trace(_action, did, screen);
        // Counts repeats, so it is 0 on the first round of a screen.
        _sameScreen = screen == _lastScreen ? _sameScreen + 1 : 0;
        _lastScreen = screen;
        if (_app->errorHandler.isErrorHandled()) {
            fail(_report.crashes, "the crash screen is shown");
            break;
        }
        // A state that stays broken is one failure, told when it begins.
        std::set<std::string> broken;
        for (const auto& what : check()) {
            // The text up to the first colon, digit or minus sign. "gold is -5" and "gold is -7"
            // are thus one kind, and so are empty stacks of different items.
            const std::string kind = what.substr(0, what.find_first_of(":0123456789-"));
            if (!_broken.count(kind)) fail(_report.failures, what);
            broken.insert(kind);
        }
        // Replaced rather than added to, so a rule that recovers and breaks again later is
        // reported again. Several findings of one new kind in the same check are all recorded,
        // since the old set is used throughout the loop.
        _broken = std::move(broken);
    }
    // Comes before the return because it adds the last ledger's count to the report.
    stopGame();
    return _report;
}

} // namespace soak
