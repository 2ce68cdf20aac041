/*
 * Defines the default tables: the fixed lists are handed out by reference, while a hero's
 * equipment is built anew for each call.
 */
#include "game/base/Switches.h"

namespace game {

const DEFAULT::Features DEFAULT::FEATURES{};

const std::vector<double>& DEFAULT::animationSpeedMods() {
    // Built on the first call, so even a static initialiser in another source file gets a filled
    // list.
    static const std::vector<double> mods = {1.2, 0.9, 0.6};
    return mods;
}

const std::vector<std::string>& DEFAULT::animationTexts() {
    static const std::vector<std::string> texts = {"Slow", "Normal", "Fast"};
    return texts;
}

std::vector<std::string> DEFAULT::heroEquipment(const std::string& heroClass) {
    if (heroClass == "Marauder") return {"Sword", "Helm", "Armor", "Buckler", "Gauntlets", "Greaves"};
    if (heroClass == "Stalker") return {"Dagger", "Hood", "Tunic", "Trinket", "Gloves", "Boots"};
    if (heroClass == "Shaman") return {"Stave", "Hat", "Robe", "Trinket", "Mitts", "Shoes"};
    if (heroClass == "Cleric") return {"Hammer", "Hat", "Robe", "Trinket", "Gauntlets", "Greaves"};
    if (heroClass == "Dark Knight") return {"Club", "Helm", "Armor", "Buckler", "Gloves", "Boots"};
    // Names are matched exactly, so "marauder" ends up here too; check for an empty list before
    // indexing a slot.
    return {};
}

const std::vector<std::string>& DEFAULT::startingResources() {
    static const std::vector<std::string> names = {"Iron Ore", "Ashe Log", "Hempen Thread", "Thick Hide"};
    return names;
}

} // namespace game
