#pragma once
#include <string>
#include <vector>

namespace game {

// Build switches, at their release values.
constexpr bool DEBUG_MODE = false;
constexpr bool INSTANT_CRAFT = true;
constexpr bool INSTANT_SELL = true;
constexpr bool FREE_ITEMS = false;
constexpr bool NOSAVE = true;
constexpr bool NOCLOUD = false;
constexpr bool COMBAT_DEBUG = true;

// The defaults the rules read: feature switches and a few small tables. They sit on the ground
// floor because the model, the widgets and the assembly all read them and they need no model type.
struct DEFAULT {
    struct Features {
        bool AUTO_COMBAT = true;
        bool IAPS = true;
        bool DAILY_QUEST_ENABLED = true;
    };
    static const Features FEATURES;
    static constexpr int dailyQuestHour = 19;
    // The page the subclass screen's "More Info" opens.
    static constexpr const char* SUBCLASS_INFO_ADDRESS = "https://brannock-heroes.example/guide/subclassing";
    static const std::vector<double>& animationSpeedMods();
    static const std::vector<std::string>& animationTexts();
    // The six starting equipment templates of a hero class, in slot order (weapon, head, body,
    // offhand, arm, leg); none for any other class.
    static std::vector<std::string> heroEquipment(const std::string& heroClass);
    // The four resources a new player starts with.
    static const std::vector<std::string>& startingResources();
};

} // namespace game
