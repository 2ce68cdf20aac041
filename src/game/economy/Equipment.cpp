/*
 * Builds a piece of equipment from craft parameters or a saved record, computes its stats, price
 * and picture, and writes it back as a record. Both constructors go through build, whose steps
 * share the object's fields and depend on their order: name and cost first, then the template's
 * table data, then recipe, stats, picture and default skill. The isNew flag steers that path.
 * While it is set, recipe, suffix and quality bonuses go into bonusStats and crit is rolled; a
 * rebuilt item takes those values from its record, while its base stats are recomputed from the
 * formula table.
 */
#include "game/economy/Equipment.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/Utilities.h"
#include "game/content/EquipmentData.h"
#include "game/content/FormulaData.h"

namespace game {

namespace {

constexpr std::array<const char*, 6> SLOTS{"Weapon", "Head", "Body", "Offhand", "Arm", "Leg"};

// Missing rows read as empty rows, so a stale name yields zeros rather than a crash.
const EquipmentRow& templateRow(const std::string& name) {
    // Static because the function returns a reference, which must outlive the call.
    static const EquipmentRow empty{};
    const auto* row = findEquipment(name);
    return row ? *row : empty;
}

const FormulaRow& formulaRow(const std::string& name) {
    static const FormulaRow empty{};
    const auto* row = findFormula(name);
    return row ? *row : empty;
}

double suffixSellBonus(const std::optional<SuffixRow>& suffix) {
    if (!suffix) return 0;
    switch (suffix->tier) {
    case 1:
        return 0.2;
    case 2:
        return 0.4;
    case 3:
        return 0.6;
    default:
        return 0;
    }
}

// ceil(s + (level x perLevel) x m) + b, the products in that order.
int qualityStat(double base, double perLevel, int level, const Equipment::HqBonus& hq) {
    // Quality scales only the level part, not the base: base 10, 1.5 per level, level 3,
    // multiplier 1.2 and flat 2 give ceil(10 + 5.4) + 2 = 18. Since ceil can turn a tiny
    // floating-point difference into a whole point, regrouping the products could change a stat.
    return static_cast<int>(std::ceil(base + (level * perLevel) * hq.multiplier)) + hq.flat;
}

int plainStat(double base, double perLevel, int level) {
    return static_cast<int>(mathRound(base + level * perLevel));
}

engine::Json wholeStats(const StatMap& stats) {
    engine::Json record = engine::Json::object();
    for (const auto& [key, value] : stats)
        record[key] = static_cast<int64_t>(mathRound(value));
    return record;
}

} // namespace

Equipment::Equipment(const EquipmentParams& params) : Item("Equipment", engine::Json::object()) {
    build(params);
}

// Does not check the template name: an unknown one builds an item from empty rows. fromRecord is
// the entry that refuses such records.
Equipment::Equipment(const engine::Json& record) : Item("Equipment", engine::Json::object()) {
    build(EquipmentParams::fromRecord(record));
}

std::shared_ptr<Equipment> Equipment::fromRecord(const engine::Json& record) {
    std::string problem;
    if (!record.is_object()) {
        problem = "not a record";
    } else {
        EquipmentParams params = EquipmentParams::fromRecord(record);
        // The same fallback as in build, so the name checked here is the one build starts from.
        const std::string templateName = params.subType.value_or(params.name);
        if (!findEquipment(templateName)) {
            problem = "unknown template \"" + templateName + "\"";
        } else if (!findFormula(templateName)) {
            problem = "unknown formula \"" + templateName + "\"";
        } else {
            return std::make_shared<Equipment>(params);
        }
    }
    const std::string text = "Equipment record skipped: " + problem;
    globalLoggers().warnLogger.logEvent(text);
    engine::Console::print(text);
    return nullptr;
}

void Equipment::build(const EquipmentParams& params) {
    name = params.name;
    level = params.level.value_or(1);
    bonusStats = params.bonusStats.value_or(StatMap{});
    subType = params.subType.value_or(name);
    rarity = params.rarity.value_or(1);
    // Outside 0..5 the quality tables have no entry.
    hqLv = clamp(params.hqLv.value_or(0), 0, MAX_HQ_LEVEL);
    suffix = params.suffix;
    amount = 1;
    isNew = params.isNew;

    skill = createItemSkill(name, params);

    // Has to precede the two init steps, which replace this cost with the template's or the
    // recipe's own.
    getCost(params);
    if (params.defaultItem) initDefaultItem(*params.defaultItem);
    if (params.testItem) initRecipeItem(*params.testItem);

    // From the request's cost, before a recipe can change the name.
    sellValue = getSellValue();

    // Read only now because the init steps may have changed subType. The fields must be set before
    // addRecipe, whose generic branch builds a picture path from them, and before getStats, which
    // picks its formulas by itemType.
    const EquipmentRow& row = templateRow(subType);
    itemType = row.itemType;
    equippable = formulaRow(subType).equippable;
    subParent = row.subType;

    addRecipe(params);
    getStats(params);
    if (!genericRecipe) getImage();
    addDefaultSkill();
    // From here on the bonuses are part of bonusStats and must not be added again.
    isNew = false;
}

std::optional<ItemSkill> Equipment::createItemSkill(const std::string& itemName,
                                                    const EquipmentParams& params) {
    if (!params.skill) return std::nullopt;
    // A rebuilt recipe item follows the recipe's current skill.
    if (const auto* recipe = findRecipe(itemName)) {
        // A recipe without a skill drops the one in the request.
        if (recipe->skill.empty()) return std::nullopt;
        return recipe->skill;
    }
    return params.skill;
}

void Equipment::getCost(const EquipmentParams& params) {
    // A recipe item costs nothing itself and keeps the template's price and time as base values;
    // addRecipe replaces those when a valid recipe is given.
    if (params.recipeItem) {
        const EquipmentRow& row = templateRow(subType);
        baseCost = row.baseCost;
        baseTime = row.baseTime;
        cost = 0;
        time = 0;
    } else {
        cost = params.cost.value_or(0);
        time = params.time.value_or(0);
    }
}

void Equipment::initDefaultItem(const std::string& templateName) {
    name = templateName;
    subType = templateName;
    isNew = true;
    cost = templateRow(templateName).baseCost;
    // getGenericPrefix looks up the current name, so name must still be the bare template name
    // when it runs below.
    sellValue = getSellValue();
    // A template without a prefix (Ring) keeps its bare name rather than a leading blank.
    if (auto prefix = getGenericPrefix()) name = *prefix + " " + templateName;
}

void Equipment::initRecipeItem(const std::string& recipeName) {
    const RecipeRow* recipe = findRecipe(recipeName);
    if (!recipe) return;
    for (size_t i = 0; i < recipe->materials.size(); ++i) {
        const MaterialRow* material = findMaterial(recipe->materials[i]);
        if (!material) continue;
        // A material without a matching amount counts as zero units. With an amount of 3, a
        // material bonus of 2 adds 6.
        const int units = i < recipe->amounts.size() ? recipe->amounts[i] : 0;
        for (const auto& [key, value] : material->bonusStats)
            bonusStats[key] += value * units;
    }
    validRecipe = recipe;
    name = recipe->name;
    const auto* recipeTemplate = findEquipment(recipe->subType);
    subType = recipeTemplate ? recipeTemplate->subType : recipe->subType;
    rarity = recipe->rarity;
    // Must come before addRecipeBonusStats, which does nothing unless isNew is set.
    isNew = true;
    addRecipeBonusStats(recipe->bonusStats);
    if (!recipe->skill.empty()) skill = recipe->skill;
    // Level 1 doubles as "not given", so an explicit 1 is also replaced by the recipe's level.
    if (level == 1) level = recipe->level;
    getRarity();
    cost = recipe->cost;
    sellValue = getSellValue();
}

void Equipment::addRecipe(const EquipmentParams& params) {
    // A valid recipe takes precedence over a generic one. It changes baseCost but not cost, so the
    // sell value already computed in build still matches cost.
    if (const RecipeRow* recipe = params.validRecipe) {
        validRecipe = recipe;
        name = recipe->name;
        addRecipeBonusStats(recipe->bonusStats);
        rarity = recipe->rarity;
        getRarity();
        baseCost = recipe->cost;
        baseTime = recipe->time;
        if (!recipe->skill.empty()) skill = recipe->skill;
    } else if (params.genericRecipe) {
        genericRecipe = params.genericRecipe;
        name = genericRecipe->name;
        rarity = templateRow(subType).rarity;
        getRarity();
        getGenericImage();
    }
}

void Equipment::addRecipeBonusStats(const WholeStatMap& stats) {
    if (!isNew) return;
    for (const auto& [key, value] : stats)
        bonusStats[key] += value;
}

// Adds to rarity rather than setting it, so callers first reset rarity from the recipe or template
// row; otherwise each rebuild would raise it again. A recipe of rarity 2 with both quality and a
// suffix ends at 4.
void Equipment::getRarity() {
    if (hqLv > 0) ++rarity;
    if (suffix) ++rarity;
}

Equipment::HqBonus Equipment::getHqBns() const {
    const auto index = static_cast<size_t>(clamp(hqLv, 0, MAX_HQ_LEVEL));
    return {HQ_FLAT_BONUS[index], HQ_MULTIPLIER[index]};
}

std::optional<int> Equipment::getCrit(const EquipmentParams& params) const {
    // A rebuilt item keeps its recorded crit, or none; rolling again would change it on each load.
    if (!isNew) return params.crit;
    if (engine::Random::between(1, 100) <= CRIT_CHANCE)
        return static_cast<int>(engine::Random::between(1, 5));
    return std::nullopt;
}

void Equipment::modifyBonusStats(int hqFlatBns, double hqPctBns) {
    for (auto& [key, value] : bonusStats)
        value = std::ceil(value * hqPctBns) + hqFlatBns;
}

void Equipment::addSuffixStats() {
    if (!suffix) return;
    for (const auto& [key, value] : suffix->stats)
        bonusStats[key] += value;
}

void Equipment::roundBonusStats() {
    for (auto& [key, value] : bonusStats)
        value = mathRound(value);
}

void Equipment::getStats(const EquipmentParams& params) {
    const FormulaRow& f = formulaRow(params.statSub.value_or(subType));
    const HqBonus hq = getHqBns();
    if (isNew) {
        // The suffix goes in first so that quality scales it as well. With bonus 4, suffix 6,
        // multiplier 1.5 and flat 1 the result is 16; the reverse order would give 13.
        addSuffixStats();
        if (hqLv > 0) modifyBonusStats(hq.flat, hq.multiplier);
    }
    if (itemType == "Weapon") {
        atk = qualityStat(f.atk, f.atkPlv, level, hq);
        matk = qualityStat(f.matk, f.matkPlv, level, hq);
        spd = qualityStat(f.spd, f.spdPlv, level, hq);
        crit = getCrit(params);
        baseType = "Weapon";
    } else if (itemType == "Offhand") {
        if (subParent == "Buckler") {
            def = qualityStat(f.def, f.defPlv, level, hq);
            // Deflect, like resist below, grows with level only; quality leaves it alone.
            deflect = plainStat(f.deflect, f.deflectPlv, level);
        } else {
            mdef = qualityStat(f.mdef, f.mdefPlv, level, hq);
            resist = plainStat(f.resist, f.resistPlv, level);
        }
        baseType = "Offhand";
    } else {
        // Any other itemType lands here, including the empty one of an unknown template.
        def = qualityStat(f.def, f.defPlv, level, hq);
        mdef = qualityStat(f.mdef, f.mdefPlv, level, hq);
        spd = qualityStat(f.spd, f.spdPlv, level, hq);
        baseType = "Armor";
    }
    roundBonusStats();
}

int64_t Equipment::getSellValue() const {
    // Quality and suffix bonuses add up before they multiply the cost: a tier 2 suffix on an item
    // of cost 100 is worth 40 more, whatever the quality.
    const auto index = static_cast<size_t>(clamp(hqLv, 0, MAX_HQ_LEVEL));
    return static_cast<int64_t>(
        mathRound(static_cast<double>(cost) * (1.25 + HQ_SELL_BONUS[index] + suffixSellBonus(suffix))));
}

std::optional<std::string> Equipment::genericPrefixOf(const std::string& templateName) {
    return templateGenericPrefix(templateName);
}

std::optional<std::string> Equipment::getGenericPrefix() const {
    return genericPrefixOf(name);
}

std::string Equipment::pictureFolder() const {
    return "Equipment/" + itemType + "/" + subParent + "/";
}

void Equipment::getImage() {
    image = pictureFolder() + name + ".png";
    // The template's picture stands in for an item whose own name has none.
    failoverImages = {pictureFolder() + subType + ".png"};
}

void Equipment::getGenericImage() {
    const bool templatePicture = genericRecipe && genericRecipe->itemImage;
    image = pictureFolder() + (templatePicture ? subType : name) + ".png";
    failoverImages.clear();
}

void Equipment::addDefaultSkill() {
    // An item with a valid recipe stays without a skill when the recipe names none.
    if (validRecipe || skill) return;
    if (subParent == "Buckler" || subParent == "Trinket") skill = ItemSkill{DEFAULT_SKILL, 1, false};
}

// Base stats plus bonuses, a missing bonus or crit counting as 0. Deflect and resist are not part
// of the result.
std::map<std::string, double> Equipment::getTotalStats() const {
    auto bonus = [&](const char* key) {
        auto it = bonusStats.find(key);
        return it == bonusStats.end() ? 0.0 : it->second;
    };
    return {{"hp", bonus("hp")},
            {"mp", bonus("mp")},
            {"atk", atk + bonus("atk")},
            {"matk", matk + bonus("matk")},
            {"spd", spd + bonus("spd")},
            {"def", def + bonus("def")},
            {"mdef", mdef + bonus("mdef")},
            {"crit", crit.value_or(0) + bonus("crit")}};
}

int Equipment::slotIdOf(const std::string& slotType) {
    // Slots count from 1, Weapon being 1 and Leg 6, which leaves 0 for an unknown type.
    for (size_t i = 0; i < SLOTS.size(); ++i)
        if (slotType == SLOTS[i]) return static_cast<int>(i) + 1;
    return 0;
}

int Equipment::getSlotID() const {
    return slotIdOf(itemType);
}

bool Equipment::checkEquipType(const std::string& heroClass) const {
    if (equippable.empty()) return false;
    // "All" counts only as the first entry; an empty list fits nobody.
    return equippable.front() == "All" ||
           std::find(equippable.begin(), equippable.end(), heroClass) != equippable.end();
}

// Base stats and sell value are left out because build derives them again from template, level,
// quality and cost. The final bonusStats and crit are written, as they cannot be derived.
engine::Json Equipment::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["level"] = level;
    record["subType"] = subType;
    record["cost"] = cost;
    record["rarity"] = rarity;
    record["bonusStats"] = wholeStats(bonusStats);
    if (crit) record["crit"] = *crit;
    if (skill) {
        engine::Json list = engine::Json::array({skill->name});
        // Level and passive are written only when they differ from the defaults 1 and false, so a
        // plain skill is a list of one name.
        if (skill->level != 1 || skill->passive) {
            list.push_back(skill->level);
            list.push_back(skill->passive);
        }
        record["skill"] = list;
    } else {
        record["skill"] = false;
    }
    record["hqLv"] = hqLv;
    if (suffix) {
        engine::Json stats = engine::Json::object();
        for (const auto& [key, value] : suffix->stats)
            stats[key] = value;
        record["suffix"] = {
            {"name", suffix->name}, {"id", suffix->id}, {"tier", suffix->tier}, {"stats", stats}};
    }
    record["isNew"] = false;
    if (genericRecipe) record["genericRecipe"] = genericRecipe->getSaveData();
    record["type"] = "Equipment";
    return record;
}

} // namespace game
