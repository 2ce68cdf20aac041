/*
 * Turns a saved equipment record into construction parameters, one field at a time. Small readers
 * look up a key and check its kind, so a missing or mistyped field comes back empty, and
 * fromRecord gathers the results. Numbers must be finite and are clamped before they are narrowed
 * to integers. Members that are not read from the record, such as time and validRecipe, keep their
 * defaults.
 */
#include "game/economy/EquipmentParams.h"

#include <cmath>

#include "game/base/Utilities.h"

namespace game {

namespace {

// The pointer aims into the record itself, so it may be used only while that record lives
// unchanged.
const engine::Json* field(const engine::Json& record, const char* key) {
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

std::optional<double> number(const engine::Json& record, const char* key) {
    const auto* value = field(record, key);
    if (!value || !value->is_number()) return std::nullopt;
    const double v = value->get<double>();
    // Callers cast the result to integers, which is undefined for NaN and infinity.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole numbers kept within int so a hostile record cannot overflow the arithmetic.
std::optional<int> whole(const engine::Json& record, const char* key) {
    auto v = number(record, key);
    if (!v) return std::nullopt;
    // The clamp has to precede the cast: 5e12 becomes 1000000000, while casting it directly would
    // be undefined.
    return static_cast<int>(clamp(mathRound(*v), -1e9, 1e9));
}

std::optional<std::string> text(const engine::Json& record, const char* key) {
    const auto* value = field(record, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Far past any stat the tables make, and well inside what a save writes as a whole number.
constexpr double STAT_RANGE = 1e6;

// No object gives no map at all, while an object without a usable number gives an empty one;
// single bad entries are left out.
std::optional<StatMap> statsOf(const engine::Json* value) {
    if (!value || !value->is_object()) return std::nullopt;
    StatMap result;
    for (auto it = value->begin(); it != value->end(); ++it)
        if (it->is_number() && std::isfinite(it->get<double>()))
            result[it.key()] = clamp(it->get<double>(), -STAT_RANGE, STAT_RANGE);
    return result;
}

// [name, level bonus, passive flag], the last two optional; false (or anything else) is no skill.
std::optional<ItemSkill> skillOf(const engine::Json* value) {
    if (!value || !value->is_array() || value->empty() || !(*value)[0].is_string()) return std::nullopt;
    ItemSkill result;
    result.name = (*value)[0].get<std::string>();
    if (result.name.empty()) return std::nullopt;
    if (value->size() > 1 && (*value)[1].is_number())
        result.level = static_cast<int>(clamp(mathRound((*value)[1].get<double>()), -1e6, 1e6));
    if (value->size() > 2 && (*value)[2].is_boolean()) result.passive = (*value)[2].get<bool>();
    return result;
}

std::optional<SuffixRow> suffixOf(const engine::Json* value) {
    if (!value || !value->is_object()) return std::nullopt;
    SuffixRow row;
    auto name = text(*value, "name");
    auto id = whole(*value, "id");
    // Name and id are both required; without either the whole suffix counts as absent.
    if (!name || !id) return std::nullopt;
    row.name = *name;
    row.id = *id;
    row.tier = whole(*value, "tier").value_or(99);
    // statsOf has already held each amount within a million either way, so the cast to int cannot
    // overflow; 2.6 is stored as 3.
    if (auto s = statsOf(field(*value, "stats")))
        for (const auto& [key, amount] : *s)
            row.stats[key] = static_cast<int>(mathRound(amount));
    return row;
}

} // namespace

EquipmentParams EquipmentParams::fromRecord(const engine::Json& record) {
    EquipmentParams p;
    if (!record.is_object()) return p;
    p.name = text(record, "name").value_or("");
    p.level = whole(record, "level");
    p.subType = text(record, "subType");
    // Not read with whole(), because gold may exceed the billion allowed there; the bound here
    // still fits a double exactly.
    if (auto cost = number(record, "cost"))
        p.cost = static_cast<int64_t>(clamp(mathRound(*cost), -1e15, 1e15));
    p.rarity = whole(record, "rarity");
    p.bonusStats = statsOf(field(record, "bonusStats"));
    p.crit = whole(record, "crit");
    p.skill = skillOf(field(record, "skill"));
    p.hqLv = whole(record, "hqLv");
    p.suffix = suffixOf(field(record, "suffix"));
    // A saved item is finished: its rolls and bonuses are already in the record.
    p.isNew = false;
    if (const auto* generic = field(record, "genericRecipe"))
        p.genericRecipe = GenericRecipeRecord::fromRecord(*generic);
    return p;
}

} // namespace game
