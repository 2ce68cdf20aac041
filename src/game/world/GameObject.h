#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/world/WorldMember.h"

namespace game {

class Crafter;
struct World;

// What the side tabs offer on each side of a hub screen.
struct NotificationCheck {
    bool left = false;
    std::string touchLeft;
    bool right = false;
    std::string touchRight;
};

// The one game-wide object: settings, versions, tutorial progress, the dirty flag.
class GameObject : public WorldMember {
public:
    static constexpr int TUTORIAL_ROWS = 40;
    static constexpr int MAX_CRAFTERS = 5;
    // The credential store's name for the cloud session.
    static constexpr const char* CLOUD_SESSION_CREDENTIAL = "cloudSessionId";

    GameObject();

    double version = 0.07;
    int saveVersion = 1;
    std::string _versionString;
    bool playMusic = true;
    bool notifications = true;
    int animationSpeed = 2;
    double animationSpeedMod = 0.9;
    int levelCap = 29;
    std::string releasePhase = "Open Beta";
    bool betaViewed = false;
    std::optional<bool> alphaViewed;
    bool scrapViewed = false;
    // Entry n (1 to 40) tells whether tutorial row n has been seen.
    std::array<int, TUTORIAL_ROWS + 1> tutorialViewed{};
    std::vector<std::string> tutorialTriggers;
    bool saveDirty = false;
    // The recipes whose item was handed over on a craft result in this run; never saved.
    std::set<std::string> foundRecipes;
    int migrationVersion = 0;
    std::optional<std::string> _cloudSessionId;

    bool tutorialSeen(int row) const { return row >= 1 && row <= TUTORIAL_ROWS && tutorialViewed[row] == 1; }

    NotificationCheck checkNotifications(const std::string& label) const;
    bool isCraftComplete() const;
    bool isWorkComplete() const;
    bool isTrainingComplete() const;
    bool isSaleComplete() const;
    int checkAvailableHeroes() const;
    // The lowest crafter id (1 to 5) without a crafter; 0 when all five are hired.
    int nextCrafterId() const;
    // The specialty of crafter `id` (the next one's when 0): id 1 by hero 1's class, id 2 the other
    // of Blacksmithing and Woodworking, ids 3 to 5 fixed.
    std::optional<std::string> getCrafterClass(int id = 0) const;
    std::string getCrafterName(const std::string& specialty) const;
    Crafter* findCrafter(const std::string& specialty) const;
    std::string getWorkerName() const;
    std::vector<std::string> getAvailableNames() const;
    void updateSpeedMod(bool increase = false);
    void setDirty() { saveDirty = true; }

    // The first unseen row of rows 1 to 35 shown on that scene label whose trigger is none or
    // present; none when no row qualifies.
    std::optional<int> getTutorialID(const std::string& label) const;
    bool doesTriggerExist(const std::string& trigger) const;
    void addTutorialTrigger(const std::string& trigger);
    void removeTutorialTrigger(const std::string& trigger);
    // Raises the triggers the heroes' progress has earned (and brings crafters 3 to 5).
    void checkTutorialTriggers();
    // Marks rows 1 to n seen.
    void tutorialTest(int n);

    // ---- Save and options ----
    // The whole game as a save record, from the model and the tutorial fields.
    engine::Json createSaveTable() const;
    // Rebuilds the whole game from a save record into its world, in an order where each part finds
    // the ones it needs; every object then belongs to that world.
    void loadGame(const engine::Json& record);
    // What is wrong with the shape of a save record, or empty when it can be loaded.
    static std::string saveRecordProblem(const engine::Json& record);
    // The required fields of a record of the right shape that hold the wrong type (the purse, the
    // tutorial marks, a hero's level or class): the load reads each as absent. Empty when whole.
    static std::vector<std::string> saveRecordDamage(const engine::Json& record);
    engine::Json getOptionsTable() const;
    // Applies an options record, or the defaults without one. True when the record carried a
    // session id of the old layout: the options are to be saved again at once, which moves it to the
    // credential store and out of the file.
    bool loadOptionsOrDefault(const std::optional<engine::Json>& record);

private:
    const World& rosters() const;
};

} // namespace game
