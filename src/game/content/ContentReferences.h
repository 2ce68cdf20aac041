#pragma once
#include <string>
#include <vector>

namespace game {

// Names the content tables point at, listed once by hand: the tables' checks and the cross-reference
// test hold every table against these, so a slip in one table does not pass unseen.

// A quest: its region, its name, its zone (1 or 2) and tier (1 to 5) there, and its level requirement.
struct QuestReference {
    std::string region;
    std::string name;
    int zone = 1;
    int tier = 1;
    int levelReq = 1;
};

// An enemy, its family, the quest where it first appears, and the material it drops as its own.
struct EnemyReference {
    std::string name;
    std::string family; // "Spider", "Bat", ...
    std::string region;
    std::string quest;
    std::string ownMaterial;
    bool boss = false;
    bool rare = false;
};

// A gathering job of a work region.
struct WorkJobReference {
    std::string region; // "Kuftal", "Tuvale", "Dunmor"
    std::string name;
    std::string type; // "Mining", "Logging", "Tracking"
    int tier = 1;
};

// A skill family that item skills may name: an ability family or a passive family.
struct SkillFamilyReference {
    std::string name;
    bool passive = false;
    // The most level bonus one hero can wear for the family: per slot the largest bonus of an item
    // naming it, summed over the slots. Its table needs rows up to the class tier plus this.
    int maxItemBonus = 0;
};

// The seven quest regions, in the order of the quest screens.
const std::vector<std::string>& questRegions();
// The 50 quests, by region in screen order, zone 1 tiers 1 to 5 and then zone 2.
const std::vector<QuestReference>& questReferences();
const QuestReference* findQuestReference(const std::string& region, const std::string& name);

// The ten enemy families, in the order of the materials table.
const std::vector<std::string>& enemyFamilies();
// The enemies whose drops the materials table holds.
const std::vector<EnemyReference>& enemyReferences();
const EnemyReference* findEnemyReference(const std::string& name);

// The 15 gathering jobs, by region in tier order.
const std::vector<WorkJobReference>& workJobReferences();
const WorkJobReference* findWorkJobReference(const std::string& region, const std::string& name);

// The ability and passive families named by item skills.
const std::vector<SkillFamilyReference>& skillFamilyReferences();
const SkillFamilyReference* findSkillFamilyReference(const std::string& name);

} // namespace game
