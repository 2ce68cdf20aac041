/*
 * Keeps a crafter's levels, skills, known recipes and current craft, and turns a craft request
 * into an item. The constructor rebuilds this state from a save record and limits levels to what
 * the tables cover; saving writes it back. Experience works in two steps: one method computes the
 * levels a craft would lead to without changing anything, another stores that result and opens
 * newly earned templates. A craft rolls quality and suffix at the start, then only waits for its
 * end time; the item must be stored before the craft is cleared, because clearing drops it.
 */
#include "game/economy/Crafter.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/system/Random.h"
#include "game/base/EventBus.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/base/Utilities.h"
#include "game/content/CrafterToolData.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/world/World.h"

namespace game {

namespace {

// The level tables reach the step from level 29 to 30 (crafter) and from 30 to 31 (skill).
constexpr int TABLE_LEVEL_CAP = static_cast<int>(crafterSpecLevelReq.size()) - 1;

// Skills are the four families of the specialty, made up of the two starting ones and the two late
// ones. A late family opens by the crafter's level, a further template by the skill level in its
// family.
struct SpecialtyRow {
    std::string name;
    std::vector<std::string> skills;
    std::array<const char*, 2> starting;
    std::array<const char*, 2> late;
    std::vector<const char*> further; // in unlock order
    const char* resource;
};

const std::vector<SpecialtyRow>& specialties() {
    static const std::vector<SpecialtyRow> rows{
        {"Blacksmithing",
         {"Sword", "Hammer", "Dagger", "Axe"},
         {"Sword", "Hammer"},
         {"Dagger", "Axe"},
         {"Longsword", "Broadsword", "Shiv", "Dirk", "Battleaxe", "War Axe", "Warhammer", "Mace"},
         "Iron Ore"},
        {"Woodworking",
         {"Club", "Stave", "Buckler", "Trinket"},
         {"Stave", "Club"},
         {"Buckler", "Trinket"},
         {"Sceptre", "Caduceus", "Cudgel", "Bludgeon", "Shield", "Scutum", "Totem", "Idol"},
         "Ashe Log"},
        {"Armorsmithing",
         {"Helm", "Armor", "Gauntlets", "Greaves"},
         {"Gauntlets", "Greaves"},
         {"Helm", "Armor"},
         {"Armet", "Platemail", "Mufflers", "Sabatons"},
         "Iron Ore"},
        {"Leatherworking",
         {"Hood", "Tunic", "Gloves", "Boots"},
         {"Gloves", "Boots"},
         {"Hood", "Tunic"},
         {"Mask", "Doublet", "Vambraces", "Highboots"},
         "Thick Hide"},
        {"Clothworking",
         {"Hat", "Robe", "Mitts", "Shoes"},
         {"Mitts", "Shoes"},
         {"Hat", "Robe"},
         {"Cowl", "Mantle", "Cuffs", "Crakows"},
         "Thick Hide"},
    };
    return rows;
}

const SpecialtyRow* specialtyOf(const std::string& name) {
    for (const auto& row : specialties())
        if (row.name == name) return &row;
    return nullptr;
}

// The recipes a debug build teaches every crafter of the specialty.
std::vector<const char*> debugRecipes(const std::string& specialty) {
    if (specialty == "Blacksmithing")
        return {"Strider's Saber", "Magic Blade", "War Saber", "Aymur", "Juggernaut"};
    if (specialty == "Clothworking") return {"Mystic Hat"};
    if (specialty == "Armorsmithing") return {"Berserker's Mufflers"};
    return {};
}

// The game's cap, held within what the level tables cover.
int levelCapOf(const World* world) {
    // Without a world, or with one that has no Game, the table limit applies. The clamp also keeps
    // a larger cap of the game from pushing levels past the tables.
    const int cap = world && world->Game ? world->levelCap() : TABLE_LEVEL_CAP;
    return clamp(cap, 1, TABLE_LEVEL_CAP);
}

const engine::Json* field(const engine::Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

std::optional<int64_t> wholeNumber(const engine::Json& record, const char* key) {
    constexpr int64_t BOUND = 1000000000000000; // 1e15
    return wholeAt<int64_t>(record, key, -BOUND, BOUND);
}

std::optional<std::string> text(const engine::Json& record, const char* key) {
    const auto* value = field(record, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

int skillReqOf(const std::string& templateName) {
    const auto* row = findEquipment(templateName);
    return row ? row->skillReq : 1;
}

std::string familyOf(const std::string& templateName) {
    const auto* row = findEquipment(templateName);
    return row ? row->subType : std::string();
}

int specRequirement(int level) {
    // The index is the current level, and the entry is the experience needed to leave it. Clamping
    // keeps any level inside the array.
    return crafterSpecLevelReq[static_cast<std::size_t>(clamp(level, 0, TABLE_LEVEL_CAP))];
}

int skillRequirement(int level) {
    return crafterSkillLevelReq[static_cast<std::size_t>(
        clamp(level, 0, static_cast<int>(crafterSkillLevelReq.size()) - 1))];
}

} // namespace

const std::vector<std::string>& crafterSkills(const std::string& specialty) {
    // The empty list is static because the function returns a reference, which must outlive the
    // call.
    static const std::vector<std::string> none;
    const auto* row = specialtyOf(specialty);
    return row ? row->skills : none;
}

Crafter::Crafter() : Crafter(engine::Json::object()) {}

Crafter::~Crafter() = default;

// The order of the steps matters: readSkills needs class and level, and addExtraTemplates needs
// the skills, as it compares their levels with each template's requirement. Missing values fall
// back to defaults rather than failing.
Crafter::Crafter(const engine::Json& params) : Character(params) {
    if (!text(params, "name")) name = DEFAULT_NAME;
    type = "Crafter";
    // Levels outside 1 to the cap would read past the level tables.
    level = static_cast<int>(
        clamp(wholeNumber(params, "level").value_or(1), int64_t{1}, int64_t{levelCapOf(_world)}));
    exp = std::max<int64_t>(0, wholeNumber(params, "exp").value_or(0));
    className = text(params, "class").value_or("");
    mastery = text(params, "mastery");
    if (const auto* tools = field(params, "iapItems"); tools && tools->is_array()) {
        for (const auto& tool : *tools) {
            if (!tool.is_string()) continue;
            const auto toolName = tool.get<std::string>();
            // A tool listed twice would count twice in getCrafterItemMod.
            if (std::find(iapItems.begin(), iapItems.end(), toolName) == iapItems.end())
                iapItems.push_back(toolName);
        }
    }

    readSkills(params);
    // The templates are worked out again from specialty and levels; the list that getSaveData
    // writes is not read here.
    if (const auto* row = specialtyOf(className))
        for (const char* family : row->starting)
            addTemplate(family);
    addExtraTemplates();
    readCraft(params);
    readRecipes(params);

    image = text(params, "image").value_or(DEFAULT_IMAGE);
    recipePage = static_cast<int>(clamp(wholeNumber(params, "recipePage").value_or(1), int64_t{1},
                                        static_cast<int64_t>(CRAFTER_SPECIALTIES.size())));

    if constexpr (DEBUG_MODE)
        for (const char* recipe : debugRecipes(className))
            addRecipe(findRecipe(recipe));
}

// A skills object in the record decides alone: families missing from it are not filled in here,
// and the starting families come only when the record has no such object.
void Crafter::readSkills(const engine::Json& params) {
    const auto* saved = field(params, "skills");
    if (saved && saved->is_object()) {
        // Families outside the specialty's four are dropped.
        for (const auto& family : crafterSkills(className)) {
            auto it = saved->find(family);
            if (it == saved->end() || !it->is_object()) continue;
            CrafterSkillRecord record;
            record.name = family;
            record.level = static_cast<int>(
                clamp(wholeNumber(*it, "level").value_or(1), int64_t{1}, int64_t{levelCapOf(_world)}));
            record.exp = std::max<int64_t>(0, wholeNumber(*it, "exp").value_or(0));
            skills[family] = record;
        }
        return;
    }
    // The two starting skills begin at the crafter's own level: a new crafter of level 5 has both
    // at 5.
    if (const auto* row = specialtyOf(className))
        for (const char* family : row->starting)
            addSkill(family, level);
}

void Crafter::readCraft(const engine::Json& params) {
    const auto* saved = field(params, "craftItem");
    if (!saved || !saved->is_object()) return;
    craftItem = Equipment::fromRecord(*saved);
    hasCraft = craftItem != nullptr;
    const int64_t now = _world ? _world->now() : int64_t(std::time(nullptr));
    // When no end time can be read it becomes 0, which lies in the past, so isComplete reports the
    // craft as done instead of leaving it waiting.
    if (hasCraft) craftCompleteTime = timeAt(params, "craftCompleteTime", now).value_or(0);
}

void Crafter::readRecipes(const engine::Json& params) {
    const auto* saved = field(params, "recipes");
    if (!saved || !saved->is_object()) return;
    // The keys of the saved object are ignored. Each recipe is filed under the subType of its
    // table row, and a name without a row is dropped by the null test in addRecipe.
    for (auto it = saved->begin(); it != saved->end(); ++it) {
        if (!it->is_array()) continue;
        for (const auto& recipeName : *it)
            if (recipeName.is_string()) addRecipe(findRecipe(recipeName.get<std::string>()));
    }
}

void Crafter::addRecipe(const RecipeRow* recipe) {
    if (recipe) addRecipe(recipe->subType, recipe->name);
}

void Crafter::addRecipe(const Scroll& scroll) {
    addRecipe(scroll.subType, scroll.name);
}

// Skips empty names and known recipes, so no list gets a name twice and callers may add the same
// recipe again.
void Crafter::addRecipe(const std::string& templateName, const std::string& recipeName) {
    if (templateName.empty() || recipeName.empty() || isRecipeKnown(templateName, recipeName)) return;
    recipes[templateName].push_back(recipeName);
}

// The level is tested in the skill named by skillType, while the recipe is looked up under
// subType, the key addRecipe files it by.
bool Crafter::canLearnScroll(const Scroll& scroll) const {
    auto it = skills.find(scroll.skillType);
    if (it == skills.end()) return false;
    if (it->second.level < scroll.levelReq) return false;
    return !isRecipeKnown(scroll.subType, scroll.name);
}

bool Crafter::isRecipeKnown(const std::string& templateName, const std::string& recipeName) const {
    auto it = recipes.find(templateName);
    return it != recipes.end() &&
           std::find(it->second.begin(), it->second.end(), recipeName) != it->second.end();
}

bool Crafter::findRecipeScroll(const std::string& recipeName) const {
    for (const auto& [templateName, names] : recipes)
        if (std::find(names.begin(), names.end(), recipeName) != names.end()) return true;
    return false;
}

bool Crafter::hasRecipes(const std::string& templateName) const {
    auto it = recipes.find(templateName);
    return it != recipes.end() && !it->second.empty();
}

bool Crafter::isRecipeUnlocked(const std::string& templateName) const {
    return std::find(templates.begin(), templates.end(), templateName) != templates.end();
}

int Crafter::getSkillLevel(const std::string& family) const {
    auto it = skills.find(family);
    return it == skills.end() ? 0 : it->second.level;
}

// An existing skill keeps its level and experience. addExtraTemplates relies on this, as it offers
// the late families again on each pass.
void Crafter::addSkill(const std::string& family, int skillLevel) {
    if (skills.count(family)) return;
    skills[family] = CrafterSkillRecord{skillLevel, 0, family};
}

void Crafter::addTemplate(const std::string& templateName) {
    if (!isRecipeUnlocked(templateName)) templates.push_back(templateName);
}

void Crafter::addExtraTemplates() {
    const auto* row = specialtyOf(className);
    if (!row) return;
    // The further templates first, so one of a family unlocked below waits for the next pass.
    for (const char* templateName : row->further) {
        auto it = skills.find(familyOf(templateName));
        if (it != skills.end() && it->second.level >= skillReqOf(templateName)) addTemplate(templateName);
    }
    for (const char* family : row->late) {
        const int req = skillReqOf(family);
        if (level < req) continue;
        // The family starts at its required level, not the crafter's: with a requirement of 5, a
        // crafter of level 7 gets the skill at 5. A debug build uses the crafter's level.
        addSkill(family, DEBUG_MODE ? level : req);
        addTemplate(family);
    }
}

// Only computes: both parts of the result have to go to addExperience to take effect. If the
// crafter has 80 experience, needs 100 and gains 50, the result is one level more with 30 left
// over.
CraftExperience Crafter::getCraftExperience(double cost, const std::string& templateName) const {
    const auto gain = static_cast<int64_t>(mathRound(cost));
    const int cap = levelCapOf(_world);
    CraftExperience result;

    // One crafter level at most; the rest carries over. A level at the cap never rises.
    const int64_t specNeed = specRequirement(level);
    const int64_t specExp = exp + gain;
    if (level >= cap) {
        result.specData = {level, 0};
    } else if (specExp >= specNeed) {
        result.specData = {level + 1, specExp - specNeed};
    } else {
        result.specData = {level, specExp};
    }

    const std::string family = familyOf(templateName);
    auto it = skills.find(family);
    if (it == skills.end()) return result;
    const CrafterSkillRecord& skill = it->second;
    const int64_t skillNeed = skillRequirement(skill.level);
    const int64_t skillExp = skill.exp + gain;
    result.skillData.type = family;
    if (skill.level >= cap) {
        result.skillData.level = skill.level;
        result.skillData.exp = 0;
    } else if (skillExp >= skillNeed && skill.level < result.specData.level) {
        // The comparison uses the crafter's level after this craft. Crafter and skill both at 5
        // can therefore rise to 6 together when both have enough experience.
        result.skillData.level = skill.level + 1;
        result.skillData.exp = skillExp - skillNeed;
    } else if (skillExp >= skillNeed) {
        // A skill never passes the crafter: its bar stays full until the crafter's level rises.
        result.skillData.level = skill.level;
        // Experience above the requirement is not kept: 190 plus 50 against a need of 200 is
        // stored as 200. The next craft that finds or brings the crafter above the skill then
        // lifts it.
        result.skillData.exp = skillNeed;
    } else {
        result.skillData.level = skill.level;
        result.skillData.exp = skillExp;
    }
    return result;
}

// The arguments are new totals, as getCraftExperience returns them, not amounts to add.
void Crafter::addExperience(const SkillExperience& skillData, const SpecExperience& specData) {
    const int cap = levelCapOf(_world);
    if (level < cap) {
        level = clamp(specData.level, 1, cap);
        exp = std::max<int64_t>(0, specData.exp);
    } else {
        exp = 0;
    }
    auto it = skillData.type.empty() ? skills.end() : skills.find(skillData.type);
    if (it != skills.end()) {
        CrafterSkillRecord& skill = it->second;
        if (skill.level < cap) {
            skill.level = clamp(skillData.level, 1, cap);
            skill.exp = std::max<int64_t>(0, skillData.exp);
        } else {
            skill.exp = 0;
        }
    }
    // Comes last, because both the crafter's level and the skill level can open templates.
    addExtraTemplates();
}

// Foretells the skill level the craft will lead to without storing it. A skill of 4 under a
// crafter of 4 gives 5 only if this craft also raises the crafter; under a crafter of 5 the
// skill's own experience is enough. A template without a matching skill gives 1.
int Crafter::checkLevelUp(double cost, const std::string& templateName) const {
    auto it = skills.find(familyOf(templateName));
    if (it == skills.end()) return 1;
    const int s = it->second.level;
    const double skillExp = static_cast<double>(it->second.exp) + cost;
    const double specExp = static_cast<double>(exp) + cost;
    const bool skillRises = skillExp >= skillRequirement(s);
    int result = s;
    if (skillRises && specExp >= specRequirement(level))
        result = s + 1;
    else if (skillRises && s + 1 <= level)
        result = s + 1;
    // At the cap the skill does not rise, so neither does the item level.
    return std::min(result, std::max(s, levelCapOf(_world)));
}

// Sums a tenth of each tool's qualityChance, so a value of 15 adds 1.5. Tools without a table row
// add nothing.
double Crafter::getCrafterItemMod() const {
    double mod = 0;
    for (const auto& tool : iapItems)
        if (const auto* row = findCrafterItem(tool)) mod += row->effect.qualityChance / 10.0;
    return mod;
}

// One roll serves all qualities, tested from the highest down, so the best one that fits wins. If
// the item level is too low for a quality, the same roll is tried on the next lower one. 0 means
// that none fits.
int Crafter::getHqLevel(int itemLevel, int crystalAmnt) const {
    // Only the crystals are limited to MAX_CRYSTALS; the tools' share comes on top. With a chance
    // of 5, an increment of 2 and a factor of 3.5, the threshold is 5 + 2 * 3.5 = 12.
    const double factor = clamp(crystalAmnt, 0, MAX_CRYSTALS) + getCrafterItemMod();
    const auto r = engine::Random::between(1, 100);
    for (int n = static_cast<int>(HQ_CHANCE.size()); n >= 1; --n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const double threshold = HQ_CHANCE[i] + HQ_INCREMENT[i] * factor;
        if (static_cast<double>(r) <= threshold && itemLevel >= HQ_MIN_LEVEL[i]) return n;
    }
    return 0;
}

std::optional<SuffixRow> Crafter::getSuffix(int itemLevel) const {
    if (engine::Random::between(1, 100) > SUFFIX_CHANCE) return std::nullopt;
    int tier = 1;
    if (itemLevel >= 20) {
        // The draw returns a position from 0, hence the + 1: tiers 1 to 3 have weights 60, 30 and
        // 10. Items of level 10 to 19 choose between tiers 1 and 2, and lower ones stay at tier 1.
        tier = static_cast<int>(weightedRandom(std::vector<double>{60, 30, 10}).value_or(0)) + 1;
    } else if (itemLevel >= 10) {
        tier = static_cast<int>(weightedRandom(std::vector<double>{70, 30}).value_or(0)) + 1;
    }
    return suffixRand(tier);
}

// Picks among the rows of the tier and returns a copy; a tier without rows gives no suffix.
std::optional<SuffixRow> Crafter::suffixRand(int tier) {
    std::vector<const SuffixRow*> rows;
    for (const auto& row : suffixData())
        if (row.tier == tier) rows.push_back(&row);
    if (rows.empty()) return std::nullopt;
    const auto pick = engine::Random::between(1, static_cast<double>(rows.size()));
    return *rows[static_cast<std::size_t>(pick - 1)];
}

// Writes the rolled quality and suffix back into the request, so the caller can read them
// afterwards. The crafter should be idle, as the new item takes the place of craftItem.
void Crafter::startCraft(CraftSpec& request) {
    const int itemLevel = request.level.value_or(1);
    // The quality first, then the suffix, then the item's own draws.
    request.hqLv = getHqLevel(itemLevel, request.crystalAmnt);
    request.suffix = getSuffix(itemLevel);
    craftItem = std::make_shared<Equipment>(static_cast<const EquipmentParams&>(request));
    hasCraft = true;
    if (_world) _world->countItems("made", craftItem->name, 1);
    if constexpr (DEBUG_MODE && INSTANT_CRAFT)
        craftTime = 1;
    else
        craftTime = std::max<int64_t>(0, static_cast<int64_t>(mathRound(request.time.value_or(0))));
    // Stored as an absolute time, so nothing has to count down; isComplete just compares it with
    // the clock.
    craftCompleteTime = now() + craftTime;
    if (_world) {
        _world->notify("Crafting", craftTime);
        _world->markDirty();
    }
}

bool Crafter::isComplete() const {
    // The end must lie strictly in the past: with an end of 100, the craft is done at 101 and not
    // yet at 100.
    return hasCraft && craftCompleteTime - now() < 0;
}

int64_t Crafter::now() const {
    return _world ? _world->now() : int64_t(std::time(nullptr));
}

// Call storeItem first: the reference to the item is dropped here, and storeItem does nothing once
// it is gone.
void Crafter::craftComplete() {
    craftItem.reset();
    hasCraft = false;
    // The status widget of the portrait, when one is shown, starts idle again.
    if (_world) _world->announce(EventBus::CRAFTER_CRAFT_DONE, engine::Json{{"id", id.value_or(0)}});
}

void Crafter::storeItem() {
    if (craftItem && _world && _world->player) _world->player->addEquipment(craftItem);
}

std::string Crafter::getResourceType(const std::string& specialty) {
    const auto* row = specialtyOf(specialty);
    return row ? row->resource : "";
}

bool Crafter::addIapItem(const std::string& itemName) {
    if (std::find(iapItems.begin(), iapItems.end(), itemName) != iapItems.end()) return false;
    iapItems.push_back(itemName);
    if (_world) _world->markDirty();
    return true;
}

engine::Json Crafter::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    if (id) record["id"] = *id;
    record["level"] = level;
    record["exp"] = exp;
    record["class"] = className;
    if (mastery) record["mastery"] = *mastery;
    record["recipePage"] = recipePage;
    engine::Json savedSkills = engine::Json::object();
    // Walks the specialty's families, so a skill outside them is not saved, just as readSkills
    // would not take it back.
    for (const auto& family : crafterSkills(className)) {
        auto it = skills.find(family);
        if (it == skills.end()) continue;
        savedSkills[family] = {
            {"level", it->second.level}, {"exp", it->second.exp}, {"name", it->second.name}};
    }
    record["skills"] = savedSkills;
    record["templates"] = templates;
    if (!iapItems.empty()) record["iapItems"] = iapItems;
    engine::Json savedRecipes = engine::Json::object();
    for (const auto& [templateName, names] : recipes)
        savedRecipes[templateName] = names;
    record["recipes"] = savedRecipes;
    // The end time is written only with an item. hasCraft needs no entry, as readCraft derives it
    // from the item.
    if (craftItem) {
        record["craftItem"] = craftItem->getSaveData();
        record["craftCompleteTime"] = craftCompleteTime;
    }
    return record;
}

} // namespace game
