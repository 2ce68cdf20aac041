#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/content/DailyQuestData.h"
#include "game/content/MaterialData.h"

namespace game {

struct World;

// One slot of the daily bounty board: free ("Empty"), open, or complete and waiting to be paid.
class DailyQuest {
public:
    static constexpr const char* EMPTY = "Empty";

    // A free slot.
    DailyQuest() = default;
    // {name} for a new bounty, or a saved slot {name, progress, isComplete, reward}. A name the bounty
    // table lacks makes a free slot, so a save that outlived its row still loads.
    explicit DailyQuest(const engine::Json& params);

    std::string name = EMPTY;
    int level = 0;
    std::string type;
    std::optional<DailyQuestReward> reward; // none for a free slot
    int requirements = 0;
    int progress = 0;
    bool isComplete = false;
    std::optional<FindRecord> find; // where the enemy of a "Slay" bounty is met

    bool isEmpty() const { return name == EMPTY; }

    // The tutorial check alone: only "Tutorial" bounties react, and only with a world to look at
    // (its first hero's level; the trigger goes to its game object).
    void checkProgress(World* world);
    // A "Slay" bounty counts one kill when the type is "Slay" and data is its name; a "Tutorial"
    // bounty runs its check against the world.
    void checkProgress(const std::string& progressType, const engine::Json& data, World* world = nullptr);
    // Adds kills; reaching the requirement completes the bounty and caps the count there.
    void updateProgress(int delta);

    engine::Json getSaveData() const;

private:
    void tutorialCheck(World* world);
};

} // namespace game
