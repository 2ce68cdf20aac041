#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/system/Json.h"
#include "game/content/DailyQuestData.h"
#include "game/content/MaterialData.h"

namespace game {

// One slot of the daily bounty board: free ("Empty"), open, or complete and waiting to be paid.
class DailyQuest {
public:
    static constexpr const char* EMPTY = "Empty";
    static constexpr const char* DEFAULT_IMAGE = "Enemies/Cave Bat.png";
    static constexpr const char* TUTORIAL_IMAGE = "Heroes/Tutorial Hero.png";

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
    std::string image;

    bool isEmpty() const { return name == EMPTY; }

    // The tutorial check alone: only "Tutorial" bounties react.
    void checkProgress();
    // A "Slay" bounty counts one kill when the type is "Slay" and data is its name.
    void checkProgress(const std::string& progressType, const engine::Json& data);
    // Adds kills; reaching the requirement completes the bounty and caps the count there.
    void updateProgress(int delta);

    struct GraphicParams {
        float x = 0, y = 0;
        engine::Group* displayGroup = nullptr; // takes the card
        engine::Group* imageGroup = nullptr;   // takes the picture and progress box (the board clips it)
        int id = 0;                            // the slot, hung on the touch button as "id"
        std::function<bool(engine::TouchEvent&)> func;
    };
    // The board card; returns its group, already inserted into displayGroup.
    engine::GroupPtr newQuestGraphic(const GraphicParams& params) const;

    engine::Json getSaveData() const;

private:
    void tutorialCheck();
    void getImage();
};

} // namespace game
