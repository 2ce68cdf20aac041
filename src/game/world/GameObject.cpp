/*
 * Answers questions about the heroes, crafters, workers and sales of one World, steers the
 * tutorial, and turns the whole game into a JSON record and back. The queries read through
 * rosters(), which gives an empty world when none is set; checkTutorialTriggers then returns at
 * once and loadGame throws. Tutorial progress lives in two places, the seen marks by row number
 * and the list of raised triggers, and getTutorialID weighs both. A load goes rosters, player,
 * quest, tutorial fields, adopt() and last the trigger check, since later steps read what earlier
 * ones built. The options travel in a record of their own, apart from the save.
 */
#include "game/world/GameObject.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/adventure/Hero.h"
#include "game/adventure/Quest.h"
#include "game/adventure/QuestMap.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/content/CrafterNames.h"
#include "game/content/CustomerData.h"
#include "game/content/QuestData.h"
#include "game/content/TutorialData.h"
#include "game/content/WorkerNames.h"
#include "game/economy/Crafter.h"
#include "game/economy/Customer.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/world/World.h"

namespace game {

// The string is built once from the members' initial values, so a later change to version or
// saveVersion does not reach it.
GameObject::GameObject() {
    engine::Json v;
    v["app"] = version;
    v["save"] = saveVersion;
    _versionString = engine::dumpJson(v);
}

const World& GameObject::rosters() const {
    // A game object on its own (a test of it alone) sees an empty world.
    static const World none;
    // The fallback is static so that a reference to it stays valid after the return; it is const
    // and shared by all game objects without a world.
    return _world ? *_world : none;
}

// Picks at most one target for each side of the hub screen named by the label, and the order of
// the tests is the priority. On the main menu with both a craft and a work job complete, the left
// side leads to CrafterMenu; WorkerMenu is offered only once no craft is complete. A label not
// listed here leaves both sides off.
NotificationCheck GameObject::checkNotifications(const std::string& label) const {
    NotificationCheck c;
    // The first screen given to a side stays: a later call for the same side changes nothing.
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
        // The two tests stand apart because they fill different sides, so both can show at once.
        // In the hero and worker menus the tests share one side, and only the first that holds is
        // shown.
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

// Empty slots are skipped, here and in the queries below, because a roster may keep a hole for an
// id that has no one yet.
bool GameObject::isCraftComplete() const {
    for (auto& c : rosters().crafterList)
        if (c && c->isComplete()) return true;
    return false;
}

bool GameObject::isWorkComplete() const {
    for (auto& w : rosters().workerList)
        if (w && w->isComplete()) return true;
    return false;
}

bool GameObject::isTrainingComplete() const {
    for (auto& h : rosters().heroList)
        if (h && h->isTrainingComplete()) return true;
    return false;
}

// False without a player, as in the empty world.
bool GameObject::isSaleComplete() const {
    auto& p = rosters().player;
    return p && p->isAnySaleComplete();
}

// Counts by isTraining alone; no other state of a hero is looked at.
int GameObject::checkAvailableHeroes() const {
    int n = 0;
    for (auto& h : rosters().heroList)
        if (h && !h->isTraining) ++n;
    return n;
}

// An id is its position plus one, so it is free when the list is too short for it or when its slot
// is empty. With crafters 1 and 3 and a hole between them, id 1 is taken and 2 is returned. The
// size test comes first and keeps the index in range.
int GameObject::nextCrafterId() const {
    const auto& crafters = rosters().crafterList;
    for (int id = 1; id <= MAX_CRAFTERS; ++id)
        if (size_t(id) > crafters.size() || !crafters[size_t(id - 1)]) return id;
    return 0;
}

// The specialty goes with the id, so a hole left by a declined second hire is filled with the
// specialty that belongs there, and no id past five is ever given.
std::optional<std::string> GameObject::getCrafterClass(int id) const {
    // With all five hired nextCrafterId gives 0 again, which falls to the default case and yields
    // no specialty.
    if (id == 0) id = nextCrafterId();
    const auto& crafters = rosters().crafterList;
    std::optional<std::string> out;
    // Derives the first specialty from hero 1's class. Without that hero, or with a class in
    // neither group, it gives nothing, and so do id 1 and, while there is no crafter 1, id 2.
    auto firstByHero = [&]() -> std::optional<std::string> {
        if (const Hero* h = rosters().hero(1)) {
            if (h->className == "Marauder" || h->className == "Stalker" || h->className == "Cleric")
                return "Blacksmithing";
            if (h->className == "Shaman" || h->className == "Dark Knight") return "Woodworking";
        }
        return std::nullopt;
    };
    switch (id) {
    case 1:
        out = firstByHero();
        break;
    case 2: {
        // The crafter really hired first outranks the hero's class, which counts only while slot 1
        // is empty. A crafter 1 in Woodworking makes crafter 2 a Blacksmithing one, whatever class
        // hero 1 has.
        const auto first =
            !crafters.empty() && crafters[0] ? std::optional(crafters[0]->className) : firstByHero();
        if (first == "Blacksmithing")
            out = "Woodworking";
        else if (first == "Woodworking")
            out = "Blacksmithing";
        break;
    }
    case 3:
        out = "Armorsmithing";
        break;
    case 4:
        out = "Leatherworking";
        break;
    case 5:
        out = "Clothworking";
        break;
    default:
        break;
    }
    engine::Console::print("RETURNING CLASS " + out.value_or("nil"));
    return out;
}

// Gathers the names listed for the specialty and draws one; names that crafters already bear are
// not left out. A specialty without names gives an empty string.
std::string GameObject::getCrafterName(const std::string& specialty) const {
    std::vector<std::string> names;
    for (const auto& row : crafterNames())
        if (row.className == specialty) names.push_back(row.name);
    if (names.empty()) return "";
    // The draw counts from 1, so 1 is taken off to get an index: a draw of 3 takes names[2]. An
    // empty list has to be answered before this, as it has no valid index.
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

// Returns the match with the lowest id. The pointer is borrowed: the list keeps ownership, so it
// must not be kept beyond the crafter's stay there.
Crafter* GameObject::findCrafter(const std::string& specialty) const {
    for (auto& c : rosters().crafterList)
        if (c && c->className == specialty) return c.get();
    return nullptr;
}

// A name counts as used while a worker in the list bears it, so it is free again once that worker
// is gone. The result keeps the order of the name table.
std::vector<std::string> GameObject::getAvailableNames() const {
    std::vector<std::string> out;
    for (const auto& n : workerNames()) {
        bool used = std::any_of(rosters().workerList.begin(), rosters().workerList.end(),
                                [&](const auto& w) { return w && w->name == n; });
        if (!used) out.push_back(n);
    }
    return out;
}

// Draws only from the names no present worker bears; an empty string means that all are in use.
std::string GameObject::getWorkerName() const {
    auto names = getAvailableNames();
    if (names.empty()) return "";
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

// animationSpeed counts from 1 into the table of factors, which must hold at least one entry. A
// step past the end wraps round: if the table had three entries, raising 3 would give 4, which
// becomes 1. The same test brings a value out of range from an options record back to 1.
void GameObject::updateSpeedMod(bool increase) {
    if (increase) ++animationSpeed;
    const auto& mods = DEFAULT::animationSpeedMods();
    if (animationSpeed < 1 || size_t(animationSpeed) > mods.size()) animationSpeed = 1;
    animationSpeedMod = mods[size_t(animationSpeed - 1)];
}

bool GameObject::doesTriggerExist(const std::string& trigger) const {
    return std::find(tutorialTriggers.begin(), tutorialTriggers.end(), trigger) != tutorialTriggers.end();
}

// A trigger already raised is not added again, so the list holds no duplicates through this path
// and callers may raise one repeatedly.
void GameObject::addTutorialTrigger(const std::string& trigger) {
    if (doesTriggerExist(trigger)) return;
    engine::Console::print("ADDING " + trigger);
    tutorialTriggers.push_back(trigger);
}

// Removing a trigger that is not in the list does nothing.
void GameObject::removeTutorialTrigger(const std::string& trigger) {
    std::erase(tutorialTriggers, trigger);
}

// Walks the rows in number order, so the lowest one that fits wins. A row still waiting for its
// trigger is passed over and does not hold up later rows. Nothing is marked or removed here:
// asking again gives the same row until its mark or its trigger changes.
std::optional<int> GameObject::getTutorialID(const std::string& label) const {
    for (int n = 1; n <= TUTORIAL_SEQUENCE_ROWS; ++n) {
        const TutorialRow* row = findTutorialRow(n);
        if (!row || row->scene != label || tutorialSeen(n)) continue;
        if (!row->trigger || doesTriggerExist(*row->trigger)) return n;
    }
    return std::nullopt;
}

// May run repeatedly: steps already seen are skipped, triggers are not doubled and filled crafter
// slots are left alone. It reads the rosters and the seen marks, so loadGame calls it after both
// are restored.
void GameObject::checkTutorialTriggers() {
    if (!_world) return;
    World& w = *_world;
    struct HeroStep {
        int row;
        int heroId;
        int level;
        const char* message;
        const char* trigger;
    };
    // Each entry gives the tutorial row, the hero id and the level needed: the second raises "2nd
    // Crafter" once hero 2 reaches level 2, unless row 28 is seen. Order matters, because a
    // missing hero returns from the method: while row 28 is unseen and hero 2 is absent, row 29 is
    // not reached, though it asks about hero 1.
    static constexpr HeroStep HERO_STEPS[] = {{31, 1, 2, "HERO STATS TUTORIAL", "Hero Stats Intro"},
                                              {28, 2, 2, "ADDING 2ND CRAFTER", "2nd Crafter"},
                                              {29, 1, 5, "ADDING 3RD HERO", "3rd Hero"}};
    // Each step that needs a missing hero ends the whole check.
    for (const auto& step : HERO_STEPS) {
        if (tutorialSeen(step.row)) continue;
        const Hero* h = w.hero(step.heroId);
        if (!h) return;
        if (h->level >= step.level) {
            engine::Console::print(step.message);
            addTutorialTrigger(step.trigger);
        }
    }
    if (!tutorialSeen(30)) {
        auto& crafters = w.crafterList;
        // A crafter 3 already in place marks row 30 as seen instead of raising its trigger, and
        // this also applies on the check after the branch below has filled the slots.
        if (crafters.size() >= 3 && crafters[2]) {
            tutorialViewed[30] = 1;
        } else {
            // Without hero 3 the method ends here, so the manage check at its end is not made
            // either.
            const Hero* h = w.hero(3);
            if (!h) return;
            if (h->level >= 2) {
                static constexpr const char* SPECIALTIES[] = {"Armorsmithing", "Leatherworking",
                                                              "Clothworking"};
                // Ids are positions in the list: a missing crafter 2 stays a hole.
                if (crafters.size() < 5) crafters.resize(5);
                // The loop values 0 to 2 become ids 3 to 5, stored at positions 2 to 4. A slot
                // already filled keeps its crafter.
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
                    // In a load this runs after adopt(), so a crafter made here would have no
                    // world unless it were given one now.
                    slot->setWorld(_world);
                }
                addTutorialTrigger("All Crafters");
            }
        }
    }
    // One hero with something in its manage list is enough; further ones change nothing, since the
    // trigger is added once.
    if (!tutorialSeen(35)) {
        for (const auto& h : w.heroList)
            if (h && !h->manageList.empty()) addTutorialTrigger("Manage Tutorial");
    }
}

// Both bounds count: an n above 40 stops at row 40, and zero or less marks nothing. Marks already
// set stay set.
void GameObject::tutorialTest(int n) {
    for (int i = 1; i <= n && i <= TUTORIAL_ROWS; ++i)
        tutorialViewed[size_t(i)] = 1;
}

// ---- Save and options ------------------------------------------------------------------------

namespace {

// Writes one entry for each slot, in order, so that a position in the record still tells the id.
// The missing text starts the warning about a hole; null keeps that roster's holes silent.
template <class T>
engine::Json rosterRecord(const std::vector<std::shared_ptr<T>>& list, const char* missing) {
    engine::Json out = engine::Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) {
            out.push_back(list[i]->getSaveData());
        } else {
            // A hole keeps the ids after it: crafters 3 to 5 can exist before crafter 2 is hired.
            if (missing) globalLoggers().warnLogger.logEvent(std::string(missing) + std::to_string(i + 1));
            out.push_back(nullptr);
        }
    }
    return out;
}

// The rosters' own limits: five crafters (one a specialty), the workers the hiring prices allow,
// one customer a row of the table; no hiring rule caps the heroes, so HERO_ROSTER_BOUND lies far
// above any roster play makes.
constexpr std::size_t CRAFTER_ROSTER = 5;
constexpr std::size_t HERO_ROSTER_BOUND = 1000;
// Triggers are names of tutorial rows waiting to show; no more wait than there are rows.
constexpr std::size_t TRIGGER_BOUND = 1000;

// Appends to the list, so the list must be empty for position and id to agree. An entry that is
// not an object becomes a hole: from a first record, a null and a second record, the last still
// gets id 3. A missing key or one that is not an array leaves the list untouched.
template <class T>
void readRoster(const engine::Json& record, const char* key, std::vector<std::shared_ptr<T>>& list,
                std::size_t bound) {
    if (!record.contains(key) || !record[key].is_array()) return;
    const engine::Json& saved = record[key];
    const std::size_t count = entriesWithin(saved, bound, std::string("Saved roster ") + key);
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(saved[i].is_object() ? std::make_shared<T>(saved[i]) : nullptr);
}

// A quest record naming a quest of the tables; any other would run a map with no row behind it.
bool knownQuest(const engine::Json& quest) {
    const auto text = [&](const char* key) {
        return quest.contains(key) && quest[key].is_string() ? quest[key].get<std::string>() : std::string();
    };
    return findQuest(text("region"), text("name")) != nullptr;
}

// A missing key or one that is not a boolean reads as false.
bool isTrue(const engine::Json& record, const char* key) {
    return record.contains(key) && record[key].is_boolean() && record[key].get<bool>();
}

// Reports the first fault only. Null entries pass because rosterRecord writes them for holes, and
// a missing key passes because saveRecordProblem already refuses such a record.
std::string rosterProblem(const engine::Json& record, const char* key) {
    if (!record.contains(key)) return "";
    const auto& list = record[key];
    if (!list.is_array()) return std::string(key) + " is not a list";
    for (const auto& entry : list)
        if (!entry.is_object() && !entry.is_null())
            return std::string(key) + " holds an entry that is not a record";
    return "";
}

} // namespace

engine::Json GameObject::createSaveTable() const {
    const World& w = rosters();
    engine::Json r = engine::Json::object();
    // A game without a player writes an empty object, not null, because saveRecordProblem demands
    // an object here.
    r["player"] = w.player ? w.player->getSaveData() : engine::Json::object();
    r["hero"] = rosterRecord(w.heroList, nullptr);
    r["crafter"] = rosterRecord(w.crafterList, "Crafter not found ");
    r["worker"] = rosterRecord(w.workerList, nullptr);
    r["customer"] = rosterRecord(w.customerList, nullptr);
    // The key is left out when no quest runs; a null under it would be refused by
    // saveRecordProblem.
    if (w.currentQuest) r["quest"] = w.currentQuest->getSaveData();
    engine::Json viewed = engine::Json::array();
    // Entry 0 of the array belongs to no row and is not saved, so the record's first mark is that
    // of row 1. loadGame shifts them back by one.
    for (int row = 1; row <= TUTORIAL_ROWS; ++row)
        viewed.push_back(tutorialViewed[size_t(row)]);
    r["tutorialViewed"] = viewed;
    r["tutorialTriggers"] = tutorialTriggers;
    r["alphaViewed"] = true;
    r["betaViewed"] = true;
    r["scrapViewed"] = true;
    r["migrationVersion"] = migrationVersion;
    return r;
}

// Returns the first problem found. The object test leads because the later ones look up keys. The
// quest, the triggers and the migration version may be absent, but if present they must have the
// right type.
std::string GameObject::saveRecordProblem(const engine::Json& record) {
    if (!record.is_object()) return "the save is not a record";
    if (!record.contains("player") || !record["player"].is_object()) return "the save has no player record";
    // Every save holds the four rosters, empty or not: one without them is not a save of this game.
    // A roster of the wrong shape is damage instead: the rest of the save is still worth loading.
    for (const char* key : {"hero", "crafter", "worker", "customer"})
        if (!record.contains(key)) return std::string("the save has no ") + key + " list";
    if (record.contains("quest") && !record["quest"].is_object()) return "quest is not a record";
    if (record.contains("tutorialTriggers")) {
        const auto& triggers = record["tutorialTriggers"];
        if (!triggers.is_array()) return "tutorialTriggers is not a list";
        for (const auto& t : triggers)
            if (!t.is_string()) return "tutorialTriggers holds an entry that is not a text";
    }
    if (record.contains("migrationVersion") && !record["migrationVersion"].is_number_integer())
        return "migrationVersion is not a whole number";
    return "";
}

// Gathers all the damage it finds instead of stopping at the first. A record that is no object
// gives an empty list, as saveRecordProblem has the word on that.
std::vector<std::string> GameObject::saveRecordDamage(const engine::Json& record) {
    std::vector<std::string> damage;
    if (!record.is_object()) return damage;
    // Only a key that is present but has no readable number counts; an absent key is not reported.
    const auto wrongNumber = [](const engine::Json& r, const char* key) {
        return r.is_object() && r.contains(key) && !numberOf(r[key]);
    };
    if (record.contains("player") && record["player"].is_object()) {
        const auto& player = record["player"];
        for (const char* key : {"gold", "silver", "key", "totalKeys"})
            if (wrongNumber(player, key)) damage.push_back(std::string("player ") + key + " is not a number");
    }
    for (const char* key : {"hero", "crafter", "worker", "customer"})
        if (auto problem = rosterProblem(record, key); !problem.empty()) damage.push_back(problem);
    // Every save holds a mark for each tutorial row: without them the tutorial starts again and its
    // save gate closes.
    const auto viewed = record.find("tutorialViewed");
    // The test for a missing key must come first, since the iterator may not be followed at the
    // end. A list longer than 40 passes, and loadGame reads just its first 40 marks.
    if (viewed == record.end() || !viewed->is_array() || viewed->size() < std::size_t(TUTORIAL_ROWS)) {
        damage.push_back("tutorialViewed is not a list of " + std::to_string(TUTORIAL_ROWS) + " marks");
    } else if (std::any_of(viewed->begin(), viewed->end(),
                           [](const engine::Json& v) { return !v.is_number(); })) {
        damage.push_back("tutorialViewed holds an entry that is not a number");
    }
    if (record.contains("hero") && record["hero"].is_array()) {
        const auto& heroes = record["hero"];
        // The number named is the hero's id, so position 0 is reported as hero 1. Holes raise
        // nothing, because both tests ask for an object first.
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            const auto& hero = heroes[i];
            const std::string which = "hero " + std::to_string(i + 1);
            if (wrongNumber(hero, "level")) damage.push_back(which + " level is not a number");
            if (hero.is_object() && hero.contains("class") && !hero["class"].is_string())
                damage.push_back(which + " class is not a text");
        }
    }
    return damage;
}

// Replaces the world's game in place. A roster, quest or list of marks of the wrong type is read
// as absent and the load goes on, so refusing a record is left to saveRecordProblem.
void GameObject::loadGame(const engine::Json& record) {
    if (!_world) throw std::logic_error("a game loads into the world it belongs to");
    World& w = *_world;
    // readRoster appends, so the lists must be empty before it runs. This call does not touch the
    // player, who is replaced further down.
    w.clearRosters();
    w.firstQuest = false;
    readRoster(record, "hero", w.heroList, HERO_ROSTER_BOUND);
    readRoster(record, "crafter", w.crafterList, CRAFTER_ROSTER);
    readRoster(record, "worker", w.workerList, std::size_t(Worker::MAX_WORKERS));
    // Customers before the player: each restored sale tells its customer a purchase has started.
    readRoster(record, "customer", w.customerList, customerData().size());
    // Both arms are references: the player's record is never copied.
    static const engine::Json noRecord = engine::Json::object();
    w.player = std::make_shared<Player>(record.contains("player") ? record["player"] : noRecord, &w);
    // The quest has to pass two tests before a map is built: its name is in the tables, then its
    // record fits. The order lets recordProblem see only quests with a row behind them. Where
    // either fails, only the quest is lost: its heroes are reset and the rest of the load
    // continues.
    if (record.contains("quest") && record["quest"].is_object() && !knownQuest(record["quest"])) {
        engine::Console::warn("The saved quest is not one of the game's quests; its heroes are back at rest");
        Quest::resetStrandedHeroes(w);
    } else if (const std::string problem = record.contains("quest") && record["quest"].is_object()
                                               ? QuestMap::recordProblem(record["quest"])
                                               : std::string();
               !problem.empty()) {
        engine::Console::warn("The saved quest does not fit its map (" + problem +
                              "); its heroes are back at rest");
        Quest::resetStrandedHeroes(w);
    } else if (record.contains("quest") && record["quest"].is_object()) {
        // After the heroes: the quest takes its team from heroList by id.
        w.currentQuest = std::make_shared<QuestMap>(record["quest"], &w);
    } else {
        // A defeat saved before its "Return" leaves heroes marked as on a quest that is gone.
        Quest::resetStrandedHeroes(w);
    }
    // Cleared first, so rows that a short or missing list does not cover count as unseen.
    tutorialViewed.fill(0);
    if (record.contains("tutorialViewed") && record["tutorialViewed"].is_array()) {
        const auto& viewed = record["tutorialViewed"];
        // The record's entry 0 is row 1, hence the shift by one. Only the number 1 means seen: 1.0
        // counts as well, while 2 or a JSON true gives 0.
        for (std::size_t i = 0; i < viewed.size() && i < std::size_t(TUTORIAL_ROWS); ++i)
            tutorialViewed[i + 1] = viewed[i].is_number() && viewed[i].get<double>() == 1 ? 1 : 0;
    }
    tutorialTriggers.clear();
    if (record.contains("tutorialTriggers") && record["tutorialTriggers"].is_array()) {
        const engine::Json& triggers = record["tutorialTriggers"];
        const std::size_t count = entriesWithin(triggers, TRIGGER_BOUND, "tutorialTriggers");
        for (std::size_t i = 0; i < count; ++i)
            if (triggers[i].is_string()) tutorialTriggers.push_back(triggers[i].get<std::string>());
    }
    alphaViewed = isTrue(record, "alphaViewed");
    betaViewed = isTrue(record, "betaViewed");
    scrapViewed = isTrue(record, "scrapViewed");
    // A version that is missing, not an integer or given no value by wholeOf reads as 0.
    migrationVersion =
        record.contains("migrationVersion") && record["migrationVersion"].is_number_integer()
            ? wholeOf<int>(record["migrationVersion"], 0, std::numeric_limits<int>::max()).value_or(0)
            : 0;
    // Comes once the rosters, the player and the quest are all in place, so that one call reaches
    // each of them.
    w.adopt();
    checkTutorialTriggers();
}

// animationSpeedMod is not written, because updateSpeedMod derives it again from animationSpeed
// after a load.
engine::Json GameObject::getOptionsTable() const {
    engine::Json r = engine::Json::object();
    r["playMusic"] = playMusic;
    r["notifications"] = notifications;
    r["animationSpeed"] = animationSpeed;
    return r;
}

bool GameObject::loadOptionsOrDefault(const std::optional<engine::Json>& record) {
    bool legacySession = false;
    if (record && record->is_object()) {
        const auto& r = *record;
        playMusic = isTrue(r, "playMusic");
        notifications = isTrue(r, "notifications");
        auto& store = engine::CredentialStore::instance();
        _cloudSessionId = store.get(CLOUD_SESSION_CREDENTIAL);
        // Read after the store, so an id found in the file replaces the one the store gave.
        if (r.contains("_cloudSessionId") && r["_cloudSessionId"].is_string()) {
            _cloudSessionId = r["_cloudSessionId"].get<std::string>();
            // The file is written again without it at once; the save of the options stores it (or,
            // when the store refuses it, keeps it for this run only).
            legacySession = true;
        }
        animationSpeed = r.contains("animationSpeed") && r["animationSpeed"].is_number_integer()
                             ? r["animationSpeed"].get<int>()
                             : 1;
    } else {
        // The session lives in the credential store, not in the file: a missing or undecodable
        // options file loses the options, never the login.
        _cloudSessionId = engine::CredentialStore::instance().get(CLOUD_SESSION_CREDENTIAL);
        // Without a record the speed is 2, whereas a record lacking a whole-number speed gets 1.
        // playMusic and notifications keep their present values in this branch.
        animationSpeed = 2;
    }
    // Needed in both branches: it turns the speed just set into its factor, and resets a speed
    // outside the table to 1.
    updateSpeedMod();
    return legacySession;
}

} // namespace game
