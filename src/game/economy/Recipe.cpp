/*
 * Keeps a craft in progress consistent while materials go in and out. The constructor takes base
 * figures from Equipment and the template row, then scales them by level. From there a placed or
 * removed unit moves bonus stats, cost, time and currValue together, and resourceReq is recomputed
 * from the cost. Material ids count from 1 in placement order and shift down when an earlier entry
 * is emptied. Recognition compares placed names and amounts with the template's recipe rows, while
 * getGenericRecipe builds a name from the most used material. addMaterial does not consult
 * checkValue or slotCheck, so those limits are for the caller to test first.
 */
#include "game/economy/Recipe.h"

#include <algorithm>
#include <cmath>

#include "game/base/Utilities.h"
#include "game/content/MaterialData.h"
#include "game/economy/Crafter.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace game {

namespace {

// A null recipe means a free composition; recipeItem is set either way.
EquipmentParams compositionParams(const std::string& templateName, int level, const RecipeRow* recipe,
                                  const std::optional<std::string>& statSub) {
    EquipmentParams p;
    p.name = templateName;
    p.level = level;
    p.recipeItem = true;
    p.validRecipe = recipe;
    p.statSub = statSub;
    return p;
}

// Generic prefixes of the gathered materials, by material kind.
std::optional<std::string> gatheredPrefix(const std::string& kind) {
    if (kind == "Whetstone") return "Sharp";
    if (kind == "Crystal") return "Crystal";
    if (kind == "Moss") return "Padded";
    if (kind == "Lotus") return "Lotus";
    if (kind == "Root") return "Mana";
    if (kind == "Branch") return "Magical";
    // getGenericRecipe answers a missing prefix with the material's family name.
    return std::nullopt;
}

} // namespace

// The Equipment base runs first and supplies the cost and baseCost that adjustValues reads. The
// template's figures must be in place before that last call, because it adds to them.
Recipe::Recipe(const std::string& templateName, int level, const RecipeRow* recipe,
               const std::optional<std::string>& statSub)
    : Equipment(compositionParams(templateName, level, recipe, statSub)) {
    materialList.clear();
    // The Equipment step named it after the recipe; the composition keeps the template's name.
    name = templateName;
    // Stays null for a name the table lacks, which is why valueCap and cardData test it before
    // use.
    _template = findEquipment(templateName);
    if (_template) {
        resourceReq = _template->resourceReq;
        skillReq = _template->skillReq;
        crafter = _template->crafter;
        // baseTime is in minutes, time in seconds.
        time = _template->baseTime * 60;
        rarity = _template->rarity;
        value = _template->baseValue;
        valuePlv = _template->valuePlv;
    } else {
        time = 0;
        value = 0;
        valuePlv = 0;
    }
    this->level = level;
    currValue = 0;
    materialIsNew = true;
    adjustValues(level);
}

// Starts from the template's base value, not the current one, so setValue can be repeated without
// piling up. With base value 10, valuePlv 1.5 and level 5, floor(7.5) gives 7 and the cap is 17.
int Recipe::valueCap(int skillLevel) const {
    const int base = _template ? _template->baseValue : 0;
    return base + static_cast<int>(mathRound(std::floor(skillLevel * valuePlv)));
}

// Adds onto fields the constructor has just filled, so a second call would count the level twice.
// The level's share of the cost is 10 * (level - 1), 40 at level 5, while time gains 30 * level,
// 150 at level 5.
void Recipe::adjustValues(int skillLevel) {
    value += static_cast<int>(mathRound(std::floor(skillLevel * valuePlv)));
    // baseCost is the template's, or the recipe's for a recipe craft (set by Equipment).
    cost = cost - LEVEL_COST + static_cast<int64_t>(LEVEL_COST) * skillLevel + baseCost;
    time += static_cast<double>(LEVEL_TIME) * skillLevel;
    if (validRecipe) time += validRecipe->time * 60.0;
    updateResourceReq();
}

void Recipe::updateResourceReq() {
    // Dividing as double keeps the remainder for the rounding: a cost of 47 gives 5, where integer
    // division would give 4.
    resourceReq = static_cast<int>(mathRound(static_cast<double>(cost) / 10));
}

void Recipe::setValue(int skillLevel) {
    value = valueCap(skillLevel);
}

void Recipe::addRemoveBaseCosts(bool adding) {
    cost += adding ? LEVEL_COST : -LEVEL_COST;
    updateResourceReq();
}

void Recipe::addNewLevelValues() {
    cost += LEVEL_COST;
    time += LEVEL_TIME;
}

// Counts the stats of one unit whatever the entry's amount, so it has to run once per unit placed.
void Recipe::addMaterialStats(const Material& material) {
    for (const auto& [key, amount] : material.bonusStats) {
        auto it = bonusStats.find(key);
        if (it != bonusStats.end())
            it->second = mathRound(it->second + amount, 2);
        else
            bonusStats[key] = amount;
    }
}

void Recipe::removeMaterialStat(const Material& material) {
    for (const auto& [key, amount] : material.bonusStats) {
        auto it = bonusStats.find(key);
        if (it == bonusStats.end()) continue;
        // Rounding to two places clears floating-point residue, which could otherwise hold a
        // used-up stat just above zero and keep lookForBonusStat true.
        it->second = mathRound(it->second - amount, 2);
        if (it->second <= 0) bonusStats.erase(it);
    }
}

void Recipe::addRemoveCost(const Material& material, int sign) {
    cost += sign * static_cast<int64_t>(material.cost);
    time += sign * static_cast<double>(material.time);
    updateResourceReq();
}

void Recipe::addRemoveValue(int units) {
    currValue += units;
}

// A name already placed only grows its entry, so names stay unique in the list and lookups by name
// find a single entry.
bool Recipe::addMaterial(const std::string& materialName) {
    auto it = std::find_if(materialList.begin(), materialList.end(),
                           [&](const MaterialPtr& m) { return m->name == materialName; });
    if (it != materialList.end()) {
        Material& entry = **it;
        ++entry.amount;
        addMaterialStats(entry);
        addRemoveCost(entry, 1);
        addRemoveValue(entry.value);
        materialIsNew = false;
        return true;
    }
    // Tested after the search above, so a fifth name is refused while further units of a placed
    // one still go in.
    if (static_cast<int>(materialList.size()) >= MAX_MATERIALS) return false;
    // A name the table lacks would throw in the Material constructor.
    if (!Material::exists(materialName)) return false;
    auto entry = std::make_shared<Material>(materialName, 1);
    materialList.push_back(entry);
    addMaterialStats(*entry);
    addRemoveCost(*entry, 1);
    addRemoveValue(entry->value);
    materialIsNew = true;
    return true;
}

// Reverses one addMaterial step. Emptying an entry moves the later ones down by one id, so ids
// held by a caller are stale afterwards.
bool Recipe::removeMaterial(int id) {
    if (id < 1 || id > static_cast<int>(materialList.size())) return false;
    const auto index = static_cast<std::size_t>(id - 1);
    Material& entry = *materialList[index];
    --entry.amount;
    removeMaterialStat(entry);
    addRemoveCost(entry, -1);
    addRemoveValue(-entry.value);
    // Comes last because entry refers to an object the list owns; erasing earlier could leave the
    // calls above with a dangling reference.
    if (entry.amount <= 0) materialList.erase(materialList.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool Recipe::checkValue(const Material& material) const {
    // Reaching the cap exactly is allowed: with a cap of 17 and 15 placed, a unit of value 2 fits
    // and one of 3 does not.
    return currValue + material.value <= value;
}

// A material already placed needs no new slot, so it passes even when all slots are taken.
bool Recipe::slotCheck(const Material& material) const {
    return static_cast<int>(materialList.size()) < slotCount() || lookForMaterial(material.name);
}

// The strict comparison lets the earliest entry win a tie: amounts 2, 3, 3 give id 2. An empty
// list also gives 1, so check for entries before using the result as an index.
int Recipe::getHighestMaterial() const {
    int best = 1;
    int most = 0;
    for (std::size_t i = 0; i < materialList.size(); ++i) {
        if (materialList[i]->amount > most) {
            most = materialList[i]->amount;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

int Recipe::getMaterialID(const std::string& materialName) const {
    for (std::size_t i = 0; i < materialList.size(); ++i)
        if (materialList[i]->name == materialName) return static_cast<int>(i) + 1;
    return 1;
}

std::optional<std::string> Recipe::getMaterialName(int id) const {
    if (id < 1 || id > static_cast<int>(materialList.size())) return std::nullopt;
    return materialList[static_cast<std::size_t>(id - 1)]->name;
}

bool Recipe::lookForMaterial(const std::string& materialName) const {
    return std::any_of(materialList.begin(), materialList.end(),
                       [&](const MaterialPtr& m) { return m->name == materialName; });
}

bool Recipe::lookForMaterialAmount(const std::string& materialName, int amount) const {
    const int id = getMaterialID(materialName);
    // On an empty list getMaterialID still answers 1, and this test stops the index below from
    // running past the end.
    if (id > static_cast<int>(materialList.size())) return false;
    return materialList[static_cast<std::size_t>(id - 1)]->amount == amount;
}

bool Recipe::lookForBonusStat(const std::string& stat) const {
    return bonusStats.count(stat) > 0;
}

bool Recipe::checkRecipeRequirements(const std::string& materialName, int amount) const {
    // getMaterialID answers 1 for a material that is not placed, so presence comes first.
    return lookForMaterial(materialName) && lookForMaterialAmount(materialName, amount);
}

// True when no entry sits at that position, counted from 1; with two materials placed, 3 and 4 are
// vacant.
bool Recipe::checkRecipeExclude(int index) const {
    return index < 1 || index > static_cast<int>(materialList.size());
}

bool Recipe::exclusionList(const std::string& recipe) {
    return isExcludedRecipe(recipe);
}

// Materials are looked up by name, so the order of placement does not matter.
bool Recipe::matchesRecipe(const RecipeRow& row) const {
    if (exclusionList(row.name)) return false;
    // A row without materials would otherwise match the empty composition.
    if (row.materials.empty()) return false;
    for (std::size_t i = 0; i < row.materials.size(); ++i) {
        // A row short of amounts asks for 0 units, which a placed entry does not have, since
        // removeMaterial erases it at 0.
        const int amount = i < row.amounts.size() ? row.amounts[i] : 0;
        if (!checkRecipeRequirements(row.materials[i], amount)) return false;
    }
    // Rules out extra materials: a row of two needs positions 3 and 4 vacant.
    for (int index = static_cast<int>(row.materials.size()) + 1; index <= MAX_MATERIALS; ++index)
        if (!checkRecipeExclude(index)) return false;
    return true;
}

const RecipeRow* Recipe::findMatchingRecipe() const {
    for (const RecipeRow* row : recipesForTemplate(subType))
        if (row && matchesRecipe(*row)) return row;
    return nullptr;
}

GenericRecipeRecord Recipe::getGenericRecipe() const {
    GenericRecipeRecord record;
    std::optional<std::string> prefix;
    if (materialList.empty()) {
        prefix = genericPrefixOf(subType);
    } else {
        // The empty list was handled above, so the id is valid here.
        const Material& most = *materialList[static_cast<std::size_t>(getHighestMaterial() - 1)];
        if (isGatheredFamily(most.itemType)) {
            prefix = gatheredPrefix(most.subType);
            // Set only when the prefix came from the gathered kinds, not from the family fallback
            // below.
            record.itemImage = prefix.has_value();
        }
        if (!prefix) prefix = most.itemType;
    }
    // A template without a prefix (Ring) keeps its bare name rather than a leading blank.
    record.name = prefix && !prefix->empty() ? *prefix + " " + subType : subType;
    return record;
}

RecipeCardData Recipe::cardData(const Crafter* crafterRef, const World* world) const {
    RecipeCardData data;
    data.name = name.size() > CARD_NAME_LENGTH ? name.substr(0, CARD_NAME_LENGTH) : name;
    data.levelText = "Lv " + std::to_string(level) + " ";
    data.maxLevel = level == World::levelCapOf(world);
    // The cap is tested first, so a capped card shows a full bar even without a crafter.
    if (data.maxLevel) {
        data.expFraction = 1;
    } else if (crafterRef && _template) {
        auto it = crafterRef->skills.find(_template->subType);
        if (it != crafterRef->skills.end()) {
            const int skillLevel = it->second.level;
            // The level indexes the requirement table; outside it the fraction stays 0.
            if (skillLevel >= 0 && static_cast<std::size_t>(skillLevel) < crafterSkillLevelReq.size()) {
                const double need = crafterSkillLevelReq[static_cast<std::size_t>(skillLevel)];
                // Guards the division; 50 experience towards 200 gives 0.25, and any excess stops
                // at 1.
                if (need > 0) data.expFraction = clamp(static_cast<double>(it->second.exp) / need, 0.0, 1.0);
            }
        }
    }
    return data;
}

} // namespace game
