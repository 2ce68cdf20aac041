/*
 * Answers game-wide questions for the screens and keeps the animation speed and tutorial progress.
 * Most answers are worked out afresh from the world's lists on each call, with nothing cached.
 * Tutorials run on two shared lists: checkTutorialTriggers adds triggers as heroes advance, and
 * getTutorialID offers the first unseen row whose trigger is present. Scene changes are packed
 * into options and handed to the scene manager.
 */
#include "game/frame/GameObject.h"

#include <algorithm>

#include "engine/system/Console.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/content/CrafterNames.h"
#include "game/content/TutorialData.h"
#include "game/content/WorkerNames.h"
#include "game/economy/Player.h"
#include "game/frame/Defaults.h"
#include "game/frame/GameApp.h"

namespace game {

// The text is built once from the app and save versions, so a later change to either would not
// show in it.
GameObject::GameObject() {
    engine::Json v;
    v["app"] = version;
    v["save"] = saveVersion;
    _versionString = engine::dumpJson(v);
}

void GameObject::gotoScene(const std::string& name, SceneKind kind, const std::string& effect, double time,
                           engine::Params params) {
    auto& app = GameApp::current();
    // Logged even when the lock then drops the change.
    app.globalLoggers.sceneLogger.logEvent(name);
    SceneOptions o;
    o.isOverlay = kind.overlay;
    o.effect = effect.empty() ? "fade" : effect;
    o.time = time;
    // The parameters are moved in here and the options moved on below, so neither can be read
    // after the call.
    o.params = std::move(params);
    app.sceneManager.gotoScene(name, std::move(o));
}

// Tells a menu whether something finished waits to its left or right, and which screen a touch
// there should open. Within a side the order of the tests is the priority: on the main menu a
// finished craft hides finished work. A label not listed gives neither side.
NotificationCheck GameObject::checkNotifications(const std::string& label) const {
    NotificationCheck c;
    // The first screen reported for a side is kept; later reports for it are ignored.
    auto left = [&](const std::string& screen) {
        if (!c.left) c.left = true, c.touchLeft = screen;
    };
    auto right = [&](const std::string& screen) {
        if (!c.right) c.right = true, c.touchRight = screen;
    };
    if (label == "Main Menu") {
        if (isCraftComplete())
            left("CrafterMenu");
        else if (isWorkComplete())
            left("WorkerMenu");
        if (isTrainingComplete()) right("HeroMenu");
    } else if (label == "Hero Menu") {
        if (isSaleComplete())
            left("MainMenu");
        else if (isCraftComplete())
            left("CrafterMenu");
    } else if (label == "Crafter Menu") {
        // The two sides are tested separately here, so both can be lit at once.
        if (isWorkComplete()) left("WorkerMenu");
        if (isSaleComplete())
            right("MainMenu");
        else if (isTrainingComplete())
            right("HeroMenu");
    } else if (label == "Worker Menu") {
        if (isCraftComplete())
            right("CrafterMenu");
        else if (isSaleComplete())
            right("MainMenu");
    }
    return c;
}

// Empty entries are skipped, because checkTutorialTriggers can leave holes in this list.
bool GameObject::isCraftComplete() const {
    for (auto& c : world().crafterList)
        if (c && c->isComplete()) return true;
    return false;
}

bool GameObject::isWorkComplete() const {
    for (auto& w : world().workerList)
        if (w && w->isComplete()) return true;
    return false;
}

bool GameObject::isTrainingComplete() const {
    for (auto& h : world().heroList)
        if (h && h->isTrainingComplete()) return true;
    return false;
}

bool GameObject::isSaleComplete() const {
    auto& p = world().player;
    // Without a player there is no sale to report.
    return p && p->isAnySaleComplete();
}

int GameObject::checkAvailableHeroes() const {
    int n = 0;
    for (auto& h : world().heroList)
        if (h && !h->isTraining) ++n;
    return n;
}

// The choice rests on the length of the crafter list, holes included; the argument is ignored. A
// list of two gives Armorsmithing, and one of five or more gives no class.
std::optional<std::string> GameObject::getCrafterClass(int) const {
    auto& crafters = world().crafterList;
    std::optional<std::string> out;
    switch (crafters.size()) {
    case 0:
        // The first craft follows the class of hero 1; with no such hero, or a class not named
        // here, the result stays empty.
        if (const Hero* h = world().hero(1)) {
            if (h->className == "Marauder" || h->className == "Stalker" || h->className == "Cleric")
                out = "Blacksmithing";
            else if (h->className == "Shaman" || h->className == "Dark Knight")
                out = "Woodworking";
        }
        break;
    // The second crafter takes whichever of the two starting crafts the first does not have.
    case 1:
        if (crafters[0]->className == "Blacksmithing")
            out = "Woodworking";
        else if (crafters[0]->className == "Woodworking")
            out = "Blacksmithing";
        break;
    case 2:
        out = "Armorsmithing";
        break;
    case 3:
        out = "Leatherworking";
        break;
    case 4:
        out = "Clothworking";
        break;
    default:
        break;
    }
    engine::Console::print("RETURNING CLASS " + out.value_or("nil"));
    return out;
}

// Gathers the names listed for the specialty and draws one; a specialty without names gives an
// empty string.
std::string GameObject::getCrafterName(const std::string& specialty) const {
    std::vector<std::string> names;
    for (const auto& row : crafterNames())
        if (row.className == specialty) names.push_back(row.name);
    if (names.empty()) return "";
    // The draw counts from 1 and the index from 0: with four names a draw of 4 reads index 3.
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

// The list keeps ownership, so the pointer is good only while that crafter stays in it.
Crafter* GameObject::findCrafter(const std::string& specialty) const {
    for (auto& c : world().crafterList)
        if (c && c->className == specialty) return c.get();
    return nullptr;
}

// Compares with the names of the present workers, so a name is free again once no worker in the
// list carries it.
std::vector<std::string> GameObject::getAvailableNames() const {
    std::vector<std::string> out;
    for (const auto& n : workerNames()) {
        bool used = std::any_of(world().workerList.begin(), world().workerList.end(),
                                [&](const auto& w) { return w && w->name == n; });
        if (!used) out.push_back(n);
    }
    return out;
}

// Returns an empty string when every name is taken, which callers must handle before using it.
std::string GameObject::getWorkerName() const {
    auto names = getAvailableNames();
    if (names.empty()) return "";
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

// With increase the speed steps up and wraps: 3 becomes 4, which is past the three modifiers, so
// it returns to 1 and modifier 1.2. Without it only the modifier is refreshed, as loadOptions
// needs after setting the speed to 2.
void GameObject::updateSpeedMod(bool increase) {
    if (increase) ++animationSpeed;
    const auto& mods = DEFAULT::animationSpeedMods();
    // This test also guards the index below, since a speed outside the table falls back to 1.
    if (animationSpeed < 1 || size_t(animationSpeed) > mods.size()) animationSpeed = 1;
    animationSpeedMod = mods[size_t(animationSpeed - 1)];
}

bool GameObject::doesTriggerExist(const std::string& trigger) const {
    return std::find(tutorialTriggers.begin(), tutorialTriggers.end(), trigger) != tutorialTriggers.end();
}

// A trigger already present is left alone, so checkTutorialTriggers can run repeatedly without
// filling the list with copies.
void GameObject::addTutorialTrigger(const std::string& trigger) {
    if (doesTriggerExist(trigger)) return;
    engine::Console::print("ADDING " + trigger);
    tutorialTriggers.push_back(trigger);
}

// Erases all equal entries; a trigger that is absent changes nothing.
void GameObject::removeTutorialTrigger(const std::string& trigger) {
    std::erase(tutorialTriggers, trigger);
}

// Rows are tried in ascending number, so the lowest match wins. A row without a trigger is ready
// as soon as its scene is shown, and a number without a row is passed over.
std::optional<int> GameObject::getTutorialID(const std::string& label) const {
    for (int n = 1; n <= TUTORIAL_SEQUENCE_ROWS; ++n) {
        const TutorialRow* row = findTutorialRow(n);
        if (!row || row->scene != label || tutorialSeen(n)) continue;
        if (!row->trigger || doesTriggerExist(*row->trigger)) return n;
    }
    return std::nullopt;
}

// Only unseen steps are examined, and a seen step also skips its hero lookup. While step 28 is
// unseen and hero 2 is missing, for example, steps 29, 30 and 35 are not reached.
void GameObject::checkTutorialTriggers() {
    World& w = world();
    // Each step that needs a missing hero ends the whole check.
    if (!tutorialSeen(31)) {
        const Hero* h = w.hero(1);
        if (!h) return;
        if (h->level >= 2) {
            engine::Console::print("HERO STATS TUTORIAL");
            addTutorialTrigger("Hero Stats Intro");
        }
    }
    if (!tutorialSeen(28)) {
        const Hero* h = w.hero(2);
        if (!h) return;
        if (h->level >= 2) {
            engine::Console::print("ADDING 2ND CRAFTER");
            addTutorialTrigger("2nd Crafter");
        }
    }
    if (!tutorialSeen(29)) {
        const Hero* h = w.hero(1);
        if (!h) return;
        if (h->level >= 5) {
            engine::Console::print("ADDING 3RD HERO");
            addTutorialTrigger("3rd Hero");
        }
    }
    if (!tutorialSeen(30)) {
        auto& crafters = w.crafterList;
        // With a third crafter already in place the step is marked as viewed, so its tutorial is
        // not offered and no crafters are created.
        if (crafters.size() >= 3 && crafters[2]) {
            tutorialViewed[30] = 1;
        } else {
            const Hero* h = w.hero(3);
            if (!h) return;
            if (h->level >= 2) {
                static constexpr const char* SPECIALTIES[] = {"Armorsmithing", "Leatherworking",
                                                              "Clothworking"};
                // Ids are positions in the list: a missing crafter 2 stays a hole.
                if (crafters.size() < 5) crafters.resize(5);
                // Ids 3, 4 and 5 land at positions 2, 3 and 4, one for each specialty in order. An
                // occupied slot keeps its crafter.
                for (int i = 0; i < 3; ++i) {
                    const int id = 3 + i;
                    auto& slot = crafters[size_t(id - 1)];
                    if (slot) continue;
                    engine::Json params;
                    params["id"] = id;
                    params["name"] = getCrafterName(SPECIALTIES[i]);
                    params["class"] = SPECIALTIES[i];
                    params["level"] = 2;
                    slot = std::make_shared<Crafter>(params);
                }
                addTutorialTrigger("All Crafters");
            }
        }
    }
    // One hero with a filled manageList is enough; further ones add nothing, because repeated
    // triggers are dropped.
    if (!tutorialSeen(35)) {
        for (const auto& h : w.heroList)
            if (h && !h->manageList.empty()) addTutorialTrigger("Manage Tutorial");
    }
}

// Marks rows 1 to n as viewed, stopping at the last tutorial row: 3 marks rows 1, 2 and 3, and 0
// marks none. Position 0 is not touched, since rows count from 1.
void GameObject::tutorialTest(int n) {
    for (int i = 1; i <= n && i <= TUTORIAL_ROWS; ++i)
        tutorialViewed[size_t(i)] = 1;
}

} // namespace game
