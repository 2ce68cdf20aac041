/*
 * Holds fixed lists of names that other content can be compared with: quest regions, quests, enemy
 * families, enemies, work jobs and skill families. Each list is a constant vector built on its
 * first call, and the find functions scan it from the front and return a pointer to the matching
 * row or nullptr. The lists are tied together by exact strings: an enemy names its family, region
 * and quest, and a quest names its region. A renamed region or quest therefore has to be changed
 * in each list that mentions it, and in the quest and reward tables that questTableProblems
 * compares with the quest list.
 */
#include "game/content/ContentReferences.h"

namespace game {

// The seven regions, in the order in which questReferences groups its rows. The strings are the
// region keys of the quest table, compared character for character, so a different spelling or
// case makes a different region. They are not the region names of the work jobs, which are
// shorter: "Kuftal Cave" here, "Kuftal" there.
const std::vector<std::string>& questRegions() {
    static const std::vector<std::string> rows = {"Kuftal Cave",     "Redoro Raredo", "Dunmor Lowlands",
                                                  "Aldur Highlands", "Duskfell Den",  "Ironden Fortress",
                                                  "Bohyada Temple"};
    return rows;
}

// region, name, zone, tier, levelReq. A zone's tiers open at its base level + 0, 8, 15 and 22; every
// tier-5 quest at 30.
const std::vector<QuestReference>& questReferences() {
    // Ten zones of five quests each. For a zone with base level 2, such as Kuftal Mines, the
    // levels run 2, 2 + 8 = 10, 2 + 15 = 17, 2 + 22 = 24 and then 30, which does not depend on the
    // base. Zone numbers start again at 1 in each region, so a zone is identified only by region
    // and number together. The tier-5 quest carries the tier-4 name with a "+" added, which makes
    // it a separate quest with its own quest and reward rows. Quest names must stay unique over
    // the whole list, because the reward table is keyed by name alone.
    static const std::vector<QuestReference> rows = {
        {"Kuftal Cave", "Kuftal Cave", 1, 1, 1},
        {"Kuftal Cave", "Serket's Cavern", 1, 2, 9},
        {"Kuftal Cave", "Noxian's Grotto", 1, 3, 16},
        {"Kuftal Cave", "Arachne's Lair", 1, 4, 23},
        {"Kuftal Cave", "Arachne's Lair+", 1, 5, 30},
        {"Kuftal Cave", "Kuftal Mines", 2, 1, 2},
        {"Kuftal Cave", "Helinsk's Tunnel", 2, 2, 10},
        {"Kuftal Cave", "Sanguir's Passage", 2, 3, 17},
        {"Kuftal Cave", "Vampyr's Chamber", 2, 4, 24},
        {"Kuftal Cave", "Vampyr's Chamber+", 2, 5, 30},
        {"Redoro Raredo", "Redoro Raredo", 1, 1, 2},
        {"Redoro Raredo", "Basamus' Woodland", 1, 2, 10},
        {"Redoro Raredo", "Hydrus' Thicket", 1, 3, 17},
        {"Redoro Raredo", "Naga's Grove", 1, 4, 24},
        {"Redoro Raredo", "Naga's Grove+", 1, 5, 30},
        {"Dunmor Lowlands", "Dunmor Lowlands", 1, 1, 3},
        {"Dunmor Lowlands", "Hogger's Marsh", 1, 2, 11},
        {"Dunmor Lowlands", "Barrus' Swamp", 1, 3, 18},
        {"Dunmor Lowlands", "Barroth's Bog", 1, 4, 25},
        {"Dunmor Lowlands", "Barroth's Bog+", 1, 5, 30},
        {"Dunmor Lowlands", "Dunmor Wetlands", 2, 1, 3},
        {"Dunmor Lowlands", "Cornix's Mire", 2, 2, 11},
        {"Dunmor Lowlands", "Kutkh's Morass", 2, 3, 18},
        {"Dunmor Lowlands", "Valravn's Fen", 2, 4, 25},
        {"Dunmor Lowlands", "Valravn's Fen+", 2, 5, 30},
        {"Aldur Highlands", "Aldur Highlands", 1, 1, 3},
        {"Aldur Highlands", "Amarok's Cliff", 1, 2, 11},
        {"Aldur Highlands", "Skol's Mountain", 1, 3, 18},
        {"Aldur Highlands", "Fenrir's Peak", 1, 4, 25},
        {"Aldur Highlands", "Fenrir's Peak+", 1, 5, 30},
        {"Aldur Highlands", "Aldur Plateau", 2, 1, 4},
        {"Aldur Highlands", "Roc's Bluff", 2, 2, 12},
        {"Aldur Highlands", "Garuda's Ridge", 2, 3, 19},
        {"Aldur Highlands", "Coronis' Cradle", 2, 4, 26},
        {"Aldur Highlands", "Coronis' Cradle+", 2, 5, 30},
        {"Duskfell Den", "Duskfell Den", 1, 1, 5},
        {"Duskfell Den", "Akura's Burrow", 1, 2, 13},
        {"Duskfell Den", "Kuma's Chasm", 1, 3, 20},
        {"Duskfell Den", "Umbra's Hollow", 1, 4, 27},
        {"Duskfell Den", "Umbra's Hollow+", 1, 5, 30},
        {"Ironden Fortress", "Ironden Fortress", 1, 1, 6},
        {"Ironden Fortress", "Bardok's Barracks", 1, 2, 14},
        {"Ironden Fortress", "Ungur's Stronghold", 1, 3, 21},
        {"Ironden Fortress", "Callisto's Keep", 1, 4, 28},
        {"Ironden Fortress", "Callisto's Keep+", 1, 5, 30},
        {"Bohyada Temple", "Bohyada Temple", 1, 1, 7},
        {"Bohyada Temple", "Ibis' Shrine", 1, 2, 15},
        {"Bohyada Temple", "Zirix's Sanctum", 1, 3, 22},
        {"Bohyada Temple", "Anzu's Altar", 1, 4, 29},
        {"Bohyada Temple", "Anzu's Altar+", 1, 5, 30},
    };
    return rows;
}

// Finds a quest by region and name together, so a known name under the wrong region counts as not
// found: "Kuftal Mines" in "Redoro Raredo" gives nullptr. questTableProblems depends on this to
// report a quest filed under a region it does not belong to, and reads the level requirement from
// the row it gets back.
const QuestReference* findQuestReference(const std::string& region, const std::string& name) {
    // The loop variable has to be a reference: the address returned is that of the stored row,
    // which lives as long as the table. With a copy, the pointer would dangle as soon as the
    // function returned.
    for (const auto& row : questReferences())
        if (row.region == region && row.name == name) return &row;
    return nullptr;
}

// The ten families, one for each zone of the quest list and in the same order: Spider for the
// first zone of Kuftal Cave, Bat for its second, Viper for Redoro Raredo, and so on to Corvik for
// Bohyada Temple. enemyReferences groups its rows in this order and uses the same spellings.
const std::vector<std::string>& enemyFamilies() {
    static const std::vector<std::string> rows = {"Spider", "Bat",  "Viper", "Boar", "Crow",
                                                  "Wolf",   "Hawk", "Bear",  "Ursa", "Corvik"};
    return rows;
}

// name, family, region, quest, ownMaterial, boss, rare: per family the commons of tiers 1 to 4, the
// bosses of tiers 2 to 5 and the rare enemies of tiers 3 and 4.
const std::vector<EnemyReference>& enemyReferences() {
    // Ten rows per family, following the five quests of its zone. The tier-1 quest has one common
    // enemy, tier 2 a common and a boss, tiers 3 and 4 a common, a boss and a rare one, and tier 5
    // only a boss: 1 + 2 + 3 + 3 + 1 = 10. The last two columns are both booleans, so swapping
    // them would compile and turn a boss into a rare enemy. No row sets both, and a common enemy
    // has neither. The tier-5 boss's material is that of the tier-4 boss with a "+" added, as
    // "Arachne's Web" and "Arachne's Web+" show.
    static const std::vector<EnemyReference> rows = {
        {"Forest Spider", "Spider", "Kuftal Cave", "Kuftal Cave", "Spider Fang", false, false},
        {"Wood Widow", "Spider", "Kuftal Cave", "Serket's Cavern", "Widow Fang", false, false},
        {"Serket", "Spider", "Kuftal Cave", "Serket's Cavern", "Serket's Web", true, false},
        {"Death Weaver", "Spider", "Kuftal Cave", "Noxian's Grotto", "Weaver Fang", false, false},
        {"Noxian", "Spider", "Kuftal Cave", "Noxian's Grotto", "Noxian's Web", true, false},
        {"Arakas", "Spider", "Kuftal Cave", "Noxian's Grotto", "Arakas' Fang", false, true},
        {"Nightmare Tarantula", "Spider", "Kuftal Cave", "Arachne's Lair", "Tarantula Fang", false, false},
        {"Arachne", "Spider", "Kuftal Cave", "Arachne's Lair", "Arachne's Web", true, false},
        {"Maexna", "Spider", "Kuftal Cave", "Arachne's Lair", "Maexna's Fang", false, true},
        {"Arachne Prime", "Spider", "Kuftal Cave", "Arachne's Lair+", "Arachne's Web+", true, false},
        {"Cave Bat", "Bat", "Kuftal Cave", "Kuftal Mines", "Bat Fang", false, false},
        {"Spectre Bat", "Bat", "Kuftal Cave", "Helinsk's Tunnel", "Spectre Wing", false, false},
        {"Helinsk", "Bat", "Kuftal Cave", "Helinsk's Tunnel", "Helinsk's Wing", true, false},
        {"Elder Bat", "Bat", "Kuftal Cave", "Sanguir's Passage", "Elder Fang", false, false},
        {"Sanguir", "Bat", "Kuftal Cave", "Sanguir's Passage", "Sanguir's Wing", true, false},
        {"Desmo", "Bat", "Kuftal Cave", "Sanguir's Passage", "Desmo's Fang", false, true},
        {"Phantom Bat", "Bat", "Kuftal Cave", "Vampyr's Chamber", "Phantom Wing", false, false},
        {"Vampyr", "Bat", "Kuftal Cave", "Vampyr's Chamber", "Vampyr's Claw", true, false},
        {"Nightmyr", "Bat", "Kuftal Cave", "Vampyr's Chamber", "Nightmyr's Fang", false, true},
        {"Vampyr Prime", "Bat", "Kuftal Cave", "Vampyr's Chamber+", "Vampyr's Claw+", true, false},
        {"Tuvale Viper", "Viper", "Redoro Raredo", "Redoro Raredo", "Viper Fang", false, false},
        {"River Cobra", "Viper", "Redoro Raredo", "Basamus' Woodland", "Cobra Fang", false, false},
        {"Basamus", "Viper", "Redoro Raredo", "Basamus' Woodland", "Basamus' Scale", true, false},
        {"Death Adder", "Viper", "Redoro Raredo", "Hydrus' Thicket", "Adder Fang", false, false},
        {"Hydrus", "Viper", "Redoro Raredo", "Hydrus' Thicket", "Hydrus' Scale", true, false},
        {"Jormun", "Viper", "Redoro Raredo", "Hydrus' Thicket", "Jormun's Fang", false, true},
        {"Grove Python", "Viper", "Redoro Raredo", "Naga's Grove", "Python Scale", false, false},
        {"Naga", "Viper", "Redoro Raredo", "Naga's Grove", "Naga's Fang", true, false},
        {"Apophis", "Viper", "Redoro Raredo", "Naga's Grove", "Apophis' Scale", false, true},
        {"Naga Prime", "Viper", "Redoro Raredo", "Naga's Grove+", "Naga's Fang+", true, false},
        {"Wild Boar", "Boar", "Dunmor Lowlands", "Dunmor Lowlands", "Boar Tusk", false, false},
        {"Marsh Hog", "Boar", "Dunmor Lowlands", "Hogger's Marsh", "Hog Tusk", false, false},
        {"Hogger", "Boar", "Dunmor Lowlands", "Hogger's Marsh", "Hogger's Hide", true, false},
        {"Bristleback", "Boar", "Dunmor Lowlands", "Barrus' Swamp", "Bristle Tusk", false, false},
        {"Barrus", "Boar", "Dunmor Lowlands", "Barrus' Swamp", "Barrus' Hide", true, false},
        {"Gullin", "Boar", "Dunmor Lowlands", "Barrus' Swamp", "Gullin's Tusk", false, true},
        {"Ironhide Boar", "Boar", "Dunmor Lowlands", "Barroth's Bog", "Ironhide Tusk", false, false},
        {"Barroth", "Boar", "Dunmor Lowlands", "Barroth's Bog", "Barroth's Hide", true, false},
        {"Grulg", "Boar", "Dunmor Lowlands", "Barroth's Bog", "Grulg's Tusk", false, true},
        {"Barroth Prime", "Boar", "Dunmor Lowlands", "Barroth's Bog+", "Barroth's Hide+", true, false},
        {"Carrion Crow", "Crow", "Dunmor Lowlands", "Dunmor Wetlands", "Crow Feather", false, false},
        {"Bog Raven", "Crow", "Dunmor Lowlands", "Cornix's Mire", "Raven Feather", false, false},
        {"Cornix", "Crow", "Dunmor Lowlands", "Cornix's Mire", "Cornix's Plume", true, false},
        {"Dread Raven", "Crow", "Dunmor Lowlands", "Kutkh's Morass", "Dread Feather", false, false},
        {"Kutkh", "Crow", "Dunmor Lowlands", "Kutkh's Morass", "Kutkh's Plume", true, false},
        {"Huginn", "Crow", "Dunmor Lowlands", "Kutkh's Morass", "Huginn's Eye", false, true},
        {"Storm Crow", "Crow", "Dunmor Lowlands", "Valravn's Fen", "Storm Feather", false, false},
        {"Valravn", "Crow", "Dunmor Lowlands", "Valravn's Fen", "Valravn's Plume", true, false},
        {"Muninn", "Crow", "Dunmor Lowlands", "Valravn's Fen", "Muninn's Eye", false, true},
        {"Valravn Prime", "Crow", "Dunmor Lowlands", "Valravn's Fen+", "Valravn's Plume+", true, false},
        {"Timber Wolf", "Wolf", "Aldur Highlands", "Aldur Highlands", "Wolf Fang", false, false},
        {"Grey Wolf", "Wolf", "Aldur Highlands", "Amarok's Cliff", "Timber Fang", false, false},
        {"Amarok", "Wolf", "Aldur Highlands", "Amarok's Cliff", "Amarok's Fur", true, false},
        {"Dire Wolf", "Wolf", "Aldur Highlands", "Skol's Mountain", "Dire Fang", false, false},
        {"Skol", "Wolf", "Aldur Highlands", "Skol's Mountain", "Skol's Fur", true, false},
        {"Hati", "Wolf", "Aldur Highlands", "Skol's Mountain", "Hati's Fang", false, true},
        {"Alpha Wolf", "Wolf", "Aldur Highlands", "Fenrir's Peak", "Alpha Fang", false, false},
        {"Fenrir", "Wolf", "Aldur Highlands", "Fenrir's Peak", "Fenrir's Fur", true, false},
        {"Raksha", "Wolf", "Aldur Highlands", "Fenrir's Peak", "Raksha's Fang", false, true},
        {"Fenrir Prime", "Wolf", "Aldur Highlands", "Fenrir's Peak+", "Fenrir's Fur+", true, false},
        {"Sparrow Hawk", "Hawk", "Aldur Highlands", "Aldur Plateau", "Hawk Talon", false, false},
        {"Cliff Hawk", "Hawk", "Aldur Highlands", "Roc's Bluff", "Cliff Talon", false, false},
        {"Roc", "Hawk", "Aldur Highlands", "Roc's Bluff", "Roc's Feather", true, false},
        {"Sky Hawk", "Hawk", "Aldur Highlands", "Garuda's Ridge", "Sky Talon", false, false},
        {"Garuda", "Hawk", "Aldur Highlands", "Garuda's Ridge", "Garuda's Feather", true, false},
        {"Simurgh", "Hawk", "Aldur Highlands", "Garuda's Ridge", "Simurgh's Talon", false, true},
        {"Apex Hawk", "Hawk", "Aldur Highlands", "Coronis' Cradle", "Apex Talon", false, false},
        {"Coronis", "Hawk", "Aldur Highlands", "Coronis' Cradle", "Coronis' Feather", true, false},
        {"Horus", "Hawk", "Aldur Highlands", "Coronis' Cradle", "Horus' Talon", false, true},
        {"Coronis Prime", "Hawk", "Aldur Highlands", "Coronis' Cradle+", "Coronis' Feather+", true, false},
        {"Brown Bear", "Bear", "Duskfell Den", "Duskfell Den", "Bear Claw", false, false},
        {"Grizzly", "Bear", "Duskfell Den", "Akura's Burrow", "Grizzly Claw", false, false},
        {"Akura", "Bear", "Duskfell Den", "Akura's Burrow", "Akura's Pelt", true, false},
        {"Dusk Bear", "Bear", "Duskfell Den", "Kuma's Chasm", "Dusk Claw", false, false},
        {"Kuma", "Bear", "Duskfell Den", "Kuma's Chasm", "Kuma's Pelt", true, false},
        {"Arktos", "Bear", "Duskfell Den", "Kuma's Chasm", "Arktos' Claw", false, true},
        {"Shadow Bear", "Bear", "Duskfell Den", "Umbra's Hollow", "Shadow Claw", false, false},
        {"Umbra", "Bear", "Duskfell Den", "Umbra's Hollow", "Umbra's Pelt", true, false},
        {"Mishka", "Bear", "Duskfell Den", "Umbra's Hollow", "Mishka's Claw", false, true},
        {"Umbra Prime", "Bear", "Duskfell Den", "Umbra's Hollow+", "Umbra's Pelt+", true, false},
        {"Ursa Footman", "Ursa", "Ironden Fortress", "Ironden Fortress", "Ursa Hide", false, false},
        {"Ursa Brute", "Ursa", "Ironden Fortress", "Bardok's Barracks", "Brute Claw", false, false},
        {"Bardok", "Ursa", "Ironden Fortress", "Bardok's Barracks", "Bardok's Crest", true, false},
        {"Ursa Warden", "Ursa", "Ironden Fortress", "Ungur's Stronghold", "Warden Claw", false, false},
        {"Chief Ungur", "Ursa", "Ironden Fortress", "Ungur's Stronghold", "Ungur's Crest", true, false},
        {"Orsin", "Ursa", "Ironden Fortress", "Ungur's Stronghold", "Orsin's Claw", false, true},
        {"Ursa Warlord", "Ursa", "Ironden Fortress", "Callisto's Keep", "Warlord Claw", false, false},
        {"Warlord Callisto", "Ursa", "Ironden Fortress", "Callisto's Keep", "Callisto's Crest", true, false},
        {"Artio", "Ursa", "Ironden Fortress", "Callisto's Keep", "Artio's Claw", false, true},
        {"Callisto Prime", "Ursa", "Ironden Fortress", "Callisto's Keep+", "Callisto's Crest+", true, false},
        {"Corvik Priest", "Corvik", "Bohyada Temple", "Bohyada Temple", "Initiate Talon", false, false},
        {"Corvik Zealot", "Corvik", "Bohyada Temple", "Ibis' Shrine", "Zealot Talon", false, false},
        {"Herald Ibis", "Corvik", "Bohyada Temple", "Ibis' Shrine", "Ibis' Feather", true, false},
        {"Corvik Acolyte", "Corvik", "Bohyada Temple", "Zirix's Sanctum", "Acolyte Talon", false, false},
        {"Prophet Zirix", "Corvik", "Bohyada Temple", "Zirix's Sanctum", "Zirix's Feather", true, false},
        {"Thoth", "Corvik", "Bohyada Temple", "Zirix's Sanctum", "Thoth's Eye", false, true},
        {"Corvik Seer", "Corvik", "Bohyada Temple", "Anzu's Altar", "Seer Talon", false, false},
        {"Highpriest Anzu", "Corvik", "Bohyada Temple", "Anzu's Altar", "Anzu's Feather", true, false},
        {"Rah", "Corvik", "Bohyada Temple", "Anzu's Altar", "Rah's Eye", false, true},
        {"Anzu Prime", "Corvik", "Bohyada Temple", "Anzu's Altar+", "Anzu's Feather+", true, false},
    };
    return rows;
}

// The name alone is enough here, as no two rows share one. It must be the full name: "Callisto"
// gives nullptr, because the rows are "Warlord Callisto" and "Callisto Prime". A family name such
// as "Ursa" is not found either. As with the quests, the pointer refers to the table's own row and
// stays valid for the rest of the program.
const EnemyReference* findEnemyReference(const std::string& name) {
    for (const auto& row : enemyReferences())
        if (row.name == name) return &row;
    return nullptr;
}

// Three regions with one kind of work each, mining in Kuftal, logging in Tuvale and tracking in
// Dunmor, and five jobs per region numbered 1 to 5 in the last column. As with the quests, the
// fifth job is the fourth one's name with a "+" added. The rows are set two to a line, so a
// region's five jobs read across and then down.
const std::vector<WorkJobReference>& workJobReferences() {
    static const std::vector<WorkJobReference> rows = {
        {"Kuftal", "Kuftal Mining", "Mining", 1},     {"Kuftal", "Cavern Mining", "Mining", 2},
        {"Kuftal", "Grotto Mining", "Mining", 3},     {"Kuftal", "Lair Mining", "Mining", 4},
        {"Kuftal", "Lair Mining+", "Mining", 5},      {"Tuvale", "Tuvale Logging", "Logging", 1},
        {"Tuvale", "Woodland Logging", "Logging", 2}, {"Tuvale", "Thicket Logging", "Logging", 3},
        {"Tuvale", "Grove Logging", "Logging", 4},    {"Tuvale", "Grove Logging+", "Logging", 5},
        {"Dunmor", "Dunmor Tracking", "Tracking", 1}, {"Dunmor", "Swamp Tracking", "Tracking", 2},
        {"Dunmor", "Marsh Tracking", "Tracking", 3},  {"Dunmor", "Bog Tracking", "Tracking", 4},
        {"Dunmor", "Bog Tracking+", "Tracking", 5},
    };
    return rows;
}

// Both strings must match, and the region is the short form used in the job table: ("Kuftal",
// "Cavern Mining") finds the second job, while ("Kuftal Cave", "Cavern Mining") gives nullptr.
// Callers have to handle that null before reading the row.
const WorkJobReference* findWorkJobReference(const std::string& region, const std::string& name) {
    for (const auto& row : workJobReferences())
        if (row.region == region && row.name == name) return &row;
    return nullptr;
}

// name, passive, maxItemBonus: the families item skills name ("Defend" by the rule for Bucklers and
// Trinkets without a recipe skill, "Attack" for the Attack family's item tiers), with the most level
// bonus one hero can wear for each: the largest bonus of any item of a slot, summed over the slots.
const std::vector<SkillFamilyReference>& skillFamilyReferences() {
    // Attack and Defend lead the list, then come the other non-passive families in alphabetical
    // order, then the passive ones, again alphabetical. The last column is a stored result, not
    // computed here, so it has to follow the item data: if the best bonus in one slot rises from 1
    // to 2, the family's sum rises by 1. A second item that only equals the slot's best changes
    // nothing, since just the largest bonus of a slot counts. The values present run from 1 to 5,
    // the 5 being Mana Steal.
    static const std::vector<SkillFamilyReference> rows = {
        {"Attack", false, 2},
        {"Defend", false, 1},
        {"Ambush", false, 2},
        {"Battle Cry", false, 3},
        {"Blood Strike", false, 1},
        {"Chain Lightning", false, 3},
        {"Cleave", false, 2},
        {"Counter", false, 4},
        {"Curse", false, 3},
        {"Dark Wave", false, 1},
        {"Defensive Stance", false, 3},
        {"Dread Spikes", false, 1},
        {"Enchant Weapon", false, 2},
        {"Eviscerate", false, 3},
        {"Fade", false, 1},
        {"Haunting Visions", false, 2},
        {"Heal", false, 2},
        {"Hex", false, 2},
        {"Last Stand", false, 2},
        {"Mend", false, 2},
        {"Mind Rend", false, 1},
        {"Prayer", false, 2},
        {"Protect", false, 3},
        {"Punish", false, 2},
        {"Purify", false, 4},
        {"Quick Strike", false, 4},
        {"Rend", false, 1},
        {"Slash", false, 2},
        {"Spirit Drive", false, 2},
        {"Taunt", false, 2},
        {"Venom Strike", false, 2},
        {"Dark Pact", true, 1},
        {"Devotion", true, 2},
        {"Endurance", true, 3},
        {"Evasion", true, 3},
        {"Intellect", true, 4},
        {"Luck", true, 4},
        {"Mana Steal", true, 5},
        {"Precision", true, 2},
        {"Strength", true, 4},
        {"Vitality", true, 3},
        {"Wisdom", true, 4},
    };
    return rows;
}

// Searches active and passive families alike, so a caller that needs one sort has to look at the
// passive flag of the row it gets. Names are matched whole and with their spaces: "Battle Cry" is
// found, "BattleCry" gives nullptr.
const SkillFamilyReference* findSkillFamilyReference(const std::string& name) {
    for (const auto& row : skillFamilyReferences())
        if (row.name == name) return &row;
    // Reached only after the whole list has been compared, so null means that no family has this
    // name, not that its bonus is 0.
    return nullptr;
}

} // namespace game
