#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::legacy {

// One stat entry of a list in which a key may repeat; repeats add up.
struct StatEntry {
    std::string key;
    double value = 0;
    bool operator==(const StatEntry&) const = default;
};

// The per-key sums of an entry list.
std::map<std::string, double> statTotals(const std::vector<StatEntry>& entries);

struct ScrollRow {
    std::string name;
    std::string skillType;
    int levelReq = 0;
    int sellValue = 0;
};

struct MaterialNeed {
    std::string name;
    int amount = 0;
};

struct EquipmentRow {
    std::string name;
    std::string subType;
    std::string itemSlot;
    std::string resourceType;
    MaterialNeed baseMaterial;
    std::string image;
};

// A material a synergy asks for: by name, or (family set) any material of that kind.
struct SynergyMaterial {
    std::string name;
    std::optional<std::string> family;
    bool isFamily() const { return family.has_value(); }
};

struct SkillEntry {
    std::string name;
    std::optional<int> level; // none: carried as a bare true flag
};

struct SynergyRow {
    std::string name;
    std::vector<SynergyMaterial> material;
    int minTier = 1;
    std::vector<std::string> itemType;
    StatEntry firstStat;
    std::optional<StatEntry> secondStat;
    std::optional<SkillEntry> skill;
    std::optional<std::string> hidden; // a name carried with a true flag
};

struct UniqueRow {
    std::string name;
    std::string recipe;
    std::vector<StatEntry> stat; // four entries, in order
    SkillEntry skill;
    std::string image; // empty where not set
};

struct WeaponRow {
    std::string name;
    int atk = 0;
    int matk = 0;
    int spd = 0;
    double atkPlv = 0;
    double matkPlv = 0;
    double spdPlv = 0;
};

// Keyed by the scroll's name.
const std::map<std::string, ScrollRow>& scrollData();
// Rows 1 to 18 at positions 0 to 17; not keyed by name.
const std::vector<EquipmentRow>& equipmentData();
// Tested in row order.
const std::vector<SynergyRow>& synergyData();
// Row i belongs to row i of equipmentData.
const std::vector<UniqueRow>& uniqueData();
// Keyed by weapon kind.
const std::map<std::string, WeaponRow>& weaponData();

} // namespace game::legacy
