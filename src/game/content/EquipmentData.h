#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

struct EquipmentRow {
    int id = 0; // the crafting screen's order
    std::string name;
    int baseValue = 0;    // value cap at skill level 0, in material units
    double valuePlv = 0;  // growth of the cap per skill level
    int rarity = 1;       // 1 to 3; a craft has rarity + 1 material slots
    double baseTime = 0;  // minutes
    int baseCost = 0;     // gold
    int resourceReq = 0;  // carried; the composition replaces it by its cost rule
    std::string itemType; // slot: "Weapon", "Head", "Body", "Offhand", "Arm", "Leg"
    std::string subType;  // item family; the base template carries the family's name
    std::string crafter;  // crafter specialty
    int skillReq = 1;     // unlock level
};

// The 49 templates, in id order.
const std::vector<EquipmentRow>& equipmentData();
// The template of that name, or nullptr.
const EquipmentRow* findEquipment(const std::string& name);

// The generic prefix a plain item of the template carries ("Iron" for a Sword), or none (Ring).
std::optional<std::string> templateGenericPrefix(const std::string& templateName);

// The value cap of a composition of the template at a skill level: baseValue + floor(level x valuePlv).
int equipmentValueCap(const EquipmentRow& row, int level);
// Material slots of a composition of the template: rarity + 1.
int equipmentSlots(const EquipmentRow& row);

} // namespace game
