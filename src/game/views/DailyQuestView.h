#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"

namespace engine {
struct TouchEvent;
}

namespace game {

class DailyQuest;

// How a daily bounty is drawn: its picture and its card on the daily board.
class DailyQuestView {
public:
    static constexpr const char* DEFAULT_IMAGE = "Enemies/Cave Bat.png";
    static constexpr const char* TUTORIAL_IMAGE = "Heroes/Tutorial Hero.png";

    struct GraphicParams {
        float x = 0, y = 0;
        engine::Group* displayGroup = nullptr; // takes the card
        engine::Group* imageGroup = nullptr;   // takes the picture and progress box (the board clips it)
        int id = 0;                            // the slot, hung on the touch button as "id"
        std::function<bool(engine::TouchEvent&)> func;
    };

    // The tutorial picture for a "Tutorial" bounty, else the enemy's picture, else the default one.
    static std::string image(const DailyQuest& quest);
    // The board card; returns its group, already inserted into displayGroup.
    static engine::GroupPtr newQuestGraphic(const DailyQuest& quest, const GraphicParams& params);
};

} // namespace game
