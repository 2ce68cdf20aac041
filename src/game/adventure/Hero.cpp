/*
 * Builds a playable fighter from a save record or from class defaults, keeps its skills, gear,
 * stats and training in step, and writes the record back. Skills belong to families, named by the
 * parent of their row, and a family is meant to be held once at a single tier. Slot 1 of
 * abilityList is for the Attack; further abilities fill that list up to MAX_ACTIVE and the rest
 * wait in manageList. Reached class rows and the skills of worn items decide the highest tier.
 * determineStats derives the stats from level, equipment and passives, so it has to follow changes
 * to them.
 */
#include "game/adventure/Hero.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/system/Console.h"
#include "game/base/EventBus.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/base/Utilities.h"
#include "game/content/AbilityData.h"
#include "game/content/PassiveData.h"
#include "game/content/QuestData.h"
#include "game/world/World.h"

namespace game {

namespace {

// Heroes are positions in heroList; experience never comes near the bound.
constexpr int HERO_ID_BOUND = 1000;
// Beyond the range of a 32-bit int, which is why exp is read and kept as int64_t.
constexpr int64_t EXP_BOUND = 1'000'000'000'000;

using AbilityPtr = std::shared_ptr<Ability>;
using PassivePtr = std::shared_ptr<Passive>;

// Saved and item-given names may have lost their rows (an old save, a content edit): such a skill
// is skipped with a warning instead of stopping the game.
AbilityPtr makeAbility(const std::string& name) {
    // Callers have to test for nullptr before storing the result, because much of the code below
    // dereferences list entries without a check.
    if (!findAbility(name)) {
        engine::Console::warn("hero: no ability named \"" + name + "\", skipped");
        return nullptr;
    }
    return std::make_shared<Ability>(name);
}

PassivePtr makePassive(const std::string& name) {
    if (!findPassive(name)) {
        engine::Console::warn("hero: no passive named \"" + name + "\", skipped");
        return nullptr;
    }
    return std::make_shared<Passive>(name);
}

// The family of a row name; a name without a row stands for itself.
std::string familyOf(const std::string& name, bool isPassive) {
    // upgradeAbility and downgradeAdjustedLevel hand a family to skillSearch in place of a row
    // name. A family therefore has to map to itself, through its own row or through the last line.
    if (isPassive) {
        if (const PassiveRow* row = findPassive(name)) return row->parent;
    } else if (const AbilityRow* row = findAbility(name)) {
        return row->parent;
    }
    return name;
}

// The highest tier a family can be held at: the table's highest, never one without a name, and for
// abilities never tier VI, whose name the skill would read as tier I. 0 when the table has none.
int tierCap(const std::string& family, bool isPassive) {
    return isPassive ? std::min(maxPassiveTier(family), MAX_NAMED_TIER)
                     : std::min(maxAbilityTier(family), MAX_ABILITY_TIER);
}

int capTier(const std::string& family, bool isPassive, int tier) {
    // With a cap of 5, tier 7 becomes 5 and tier 3 stays. A cap of 0 means the table knows no tier
    // for the family, so the value passes through unchanged instead of dropping to 0.
    const int cap = tierCap(family, isPassive);
    return cap > 0 ? std::min(tier, cap) : tier;
}

// A skill row the class reaches by the level, or the subclass by its own level requirement.
bool reachedBy(const SkillUnlockRow& row, const std::string& heroClass, const std::optional<std::string>& sub,
               int level) {
    if (row.type != "Ability" && row.type != "Passive") return false;
    // The same hero level is measured against a different column for each side. A row with lvReq 5
    // and subLvReq 20 is open at level 10 to a hero of that class, but not to one who has it as
    // subclass.
    return (row.className == heroClass && row.lvReq <= level) ||
           (sub && row.className == *sub && row.subLvReq <= level);
}

bool hasArray(const engine::Json& params, const char* key) {
    return params.is_object() && params.contains(key) && params[key].is_array();
}

// A SkillSaveRecord {name}, or a bare name.
std::optional<std::string> skillName(const engine::Json& entry) {
    // An entry of another shape gives no name and the callers pass over it, so one damaged entry
    // does not cost the rest of the list.
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        return entry["name"].get<std::string>();
    return std::nullopt;
}

} // namespace

Hero::Hero() : Hero(engine::Json::object()) {}

// The order of the steps matters. Class, subclass and level come before the skill lists, the lists
// before the equipment that raises their tiers, the repair pass before the stats, and the saved
// battle values last.
Hero::Hero(const engine::Json& params, World* world) : Combatant(params) {
    _world = world;
    // Read now but applied only in step 5 of fixAbilityBugs, once the slots have their final
    // abilities.
    createAdjustedAbilityList(params);

    if (params.is_object() && params.contains("heroID") && params["heroID"].is_number()) {
        heroID = wholeAt<int>(params, "heroID", 1, HERO_ID_BOUND).value_or(1);
    } else {
        // The next position counted from 1: with three heroes in the list this one gets 4. It
        // relies on the hero not being in the list yet.
        heroID = world ? static_cast<int>(world->heroList.size()) + 1 : 1;
    }
    // Levels end at the cap, so the stats that grow with the level stay ints.
    level = wholeAt<int>(params, "level", 1, world ? world->levelCap() : HERO_LEVEL_CAP).value_or(1);
    if (const auto saved = wholeAt<int64_t>(params, "exp", 0, EXP_BOUND)) exp = *saved;
    AILv = 1;
    if (!params.is_object() || !params.contains("name") || !params["name"].is_string()) name = "Bear";
    className = "Marauder";
    if (params.is_object() && params.contains("class") && params["class"].is_string()) {
        const std::string given = params["class"].get<std::string>();
        if (isHeroClass(given))
            className = given;
        else
            engine::Console::warn("hero: unknown class \"" + given + "\", a Marauder instead");
    }
    if (params.is_object() && params.contains("subclass") && params["subclass"].is_string()) {
        const std::string given = params["subclass"].get<std::string>();
        // A subclass equal to the class is refused; its rows would otherwise count twice, once by
        // lvReq and once by subLvReq.
        if (isHeroClass(given) && given != className)
            subclass = given;
        else
            engine::Console::warn("hero: subclass \"" + given + "\" dropped");
    }
    subclassResets = wholeAt<int>(params, "subclassResets", 0, std::numeric_limits<int>::max()).value_or(0);
    image = "Heroes/" + className + "_512.png";
    sheet = "Heroes/Sheets/" + className + "_256.png";
    type = "Hero";

    // Abilities go before the managed ones, because addAbility fills the active slots first and
    // createManageList uses it too.
    createAbilites(params);
    createPassives(params);
    createManageList(params);

    // Needs the skill lists in place: addEquipment looks there to decide whether an item's skill
    // still has to be added.
    createEquipment(params);
    createTraining(params);
    createLastQuest(params);

    // Follows the equipment because the Attack tier counts the bonuses of worn items, and precedes
    // the stats because missing passives may be added here.
    fixAbilityBugs();
    determineStats();
    // determineStats has just filled hp and mp to their maximum; the saved values of a running
    // quest replace them now.
    createQuestVars(params);
    // Remembers whether the record had the field at all, so that getSaveData can leave it out for
    // a hero who has never been on a quest.
    _questKnown = params.is_object() && params.contains("onQuest");
}

Hero::~Hero() = default;

void Hero::markDirty() const {
    if (_world) _world->markDirty();
}

// ---- Stats -------------------------------------------------------------------------------------

void Hero::determineStats() {
    // Starts from neutral values each time. The method runs again on level-ups and passive
    // changes, and without the reset the bonuses would pile up on the last result.
    crit = 0, critDmg = 0, evade = 0, deflect = 0, resist = 0, luck = 0;
    hpPct = mpPct = atkPct = matkPct = spdPct = defPct = mdefPct = 0;
    amrPen = magPen = healPotency = 1;

    const HeroClassRow* row = findHeroClass(className);
    if (!row) row = findHeroClass("Marauder");
    hpPlv = row->hpPlv, mpPlv = row->mpPlv, atkPlv = row->atkPlv, matkPlv = row->matkPlv;
    spdPlv = row->spdPlv, defPlv = row->defPlv, mdefPlv = row->mdefPlv;

    // Summed in double precision; rounded where the rule rounds.
    double h = mathRound(row->hp + hpPlv * level);
    // Base plus growth times level, rounded before any equipment counts: base 40 with 2.3 per
    // level at level 4 gives 49.2, so 49.
    double m = mathRound(row->mp + mpPlv * level);
    double a = mathRound(row->atk + atkPlv * level);
    double ma = mathRound(row->matk + matkPlv * level);
    double s = mathRound(row->spd + spdPlv * level);
    double d = mathRound(row->def + defPlv * level);
    double md = mathRound(row->mdef + mdefPlv * level);

    // Only these keys count; deflect and resist come from an off-hand's base stats alone.
    const std::map<std::string, double*> fields = {
        {"hp", &h},          {"mp", &m},          {"atk", &a},           {"matk", &ma},
        {"spd", &s},         {"def", &d},         {"mdef", &md},         {"crit", &crit},
        {"hpPct", &hpPct},   {"mpPct", &mpPct},   {"atkPct", &atkPct},   {"matkPct", &matkPct},
        {"spdPct", &spdPct}, {"defPct", &defPct}, {"mdefPct", &mdefPct}, {"critDmg", &critDmg},
        {"evade", &evade},   {"amrPen", &amrPen}, {"magPen", &magPen},   {"healPotency", &healPotency},
        {"luck", &luck}};
    // Adds through the pointers of the table above. amrPen, magPen and healPotency started at 1,
    // so a bonus of 0.1 makes them 1.1, while the percentages started at 0.
    auto addBonus = [&](const StatMap& stats) {
        for (const auto& [key, value] : stats) {
            auto it = fields.find(key);
            if (it != fields.end()) *it->second += value;
        }
    };

    for (const auto& item : equipment) {
        if (!item) continue;
        if (item->baseType == "Weapon") {
            a += item->atk, ma += item->matk, s += item->spd;
            if (item->crit) crit += *item->crit;
        } else if (item->baseType == "Armor") {
            d += item->def, md += item->mdef, s += item->spd;
        } else if (item->baseType == "Offhand") {
            // Off-hands split in two: a Buckler gives def and deflect, any other one mdef and
            // resist.
            if (item->subParent == "Buckler")
                d += item->def, deflect += item->deflect;
            else
                md += item->mdef, resist += item->resist;
        }
        addBonus(item->bonusStats);
    }
    for (const auto& passive : passiveList)
        if (passive && !passive->stats().empty()) addBonus(passive->stats());

    // The pairs copy the percentage values when the array is built, so it has to stand after the
    // loops that sum them.
    const std::pair<double*, double> percentages[] = {
        {&h, hpPct}, {&m, mpPct}, {&a, atkPct}, {&ma, matkPct}, {&s, spdPct}, {&d, defPct}, {&md, mdefPct}};
    // The percentage works on the whole sum of level, equipment and passives and is rounded again:
    // 80 attack with atkPct 15 becomes 92.
    for (const auto& [field, pct] : percentages)
        if (pct != 0) *field = mathRound(*field * (1 + pct / 100));

    // Equipment and passives add what their records say: the sums are held within the int range.
    auto whole = [](double x) {
        return wholeIn<int>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    };
    hp = whole(h), mp = whole(m), atk = whole(a), matk = whole(ma), spd = whole(s), def = whole(d),
    mdef = whole(md);
    // Both maxima equal the fresh values, so each call also leaves the hero with full hp and mp.
    maxHP = hp;
    maxMP = mp;
}

// ---- Skill lists -------------------------------------------------------------------------------

std::vector<std::shared_ptr<Ability>>& Hero::listOf(ListKind kind) {
    return kind == ListKind::Manage ? manageList : abilityList;
}

const std::vector<std::shared_ptr<Ability>>& Hero::listOf(ListKind kind) const {
    return kind == ListKind::Manage ? manageList : abilityList;
}

// Class rows come first in ascending lvReq, then the subclass rows in table order. createAbilites
// and createPassives depend on this, because addSkill replaces a held tier without comparing: a
// lower row visited later would take the place of a higher one.
std::vector<const SkillUnlockRow*> Hero::getDefaultAbilities(const std::string& kind) const {
    std::vector<const SkillUnlockRow*> rows;
    for (const auto& row : skillData())
        if (row.className == className && row.type == kind && row.lvReq <= level) rows.push_back(&row);
    // Skills of one lvReq keep the table's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SkillUnlockRow* x, const SkillUnlockRow* y) { return x->lvReq < y->lvReq; });
    if (subclass)
        for (const auto& row : skillData())
            if (row.className == *subclass && row.type == kind && row.subLvReq <= level) rows.push_back(&row);
    return rows;
}

bool Hero::addAbility(const std::string& abilityName) {
    return addAbility(makeAbility(abilityName));
}

bool Hero::addAbility(std::shared_ptr<Ability> ability) {
    if (!ability) return false;
    // True means the ability is held, not that it is in a slot: once MAX_ACTIVE is reached it
    // lands in manageList.
    if (abilityList.size() < static_cast<std::size_t>(MAX_ACTIVE))
        abilityList.push_back(std::move(ability));
    else
        manageList.push_back(std::move(ability));
    return true;
}

bool Hero::addPassive(const std::string& passiveName) {
    PassivePtr passive = makePassive(passiveName);
    if (!passive) return false;
    passiveList.push_back(std::move(passive));
    return true;
}

std::string Hero::getNextAbility(const std::string& family, int tier) {
    return tierName(family, tier);
}

std::string Hero::heldName(const std::string& family, bool isPassive, int tier) {
    // The cap is applied first and the floor second, so a tier of 0 or less still yields the name
    // of tier 1. Callers that want a skill to disappear have to decide that before asking for a
    // name.
    return getNextAbility(family, std::max(1, capTier(family, isPassive, tier)));
}

int Hero::itemBonus(const std::string& family, bool isPassive) const {
    // Sums over the worn items: two items of the same family with levels 1 and 2 give 3. An item
    // counts as long as it stands in its slot, which matters for the order of calls when gear is
    // changed.
    int bonus = 0;
    for (const auto& item : equipment)
        if (item && item->skill && !item->skill->empty() && item->skill->passive == isPassive &&
            familyOf(item->skill->name, isPassive) == family)
            bonus += item->skill->level;
    return bonus;
}

int Hero::getMaxAbilityLevel(const Ability& ability, bool isDowngrade, int levelBonus) const {
    // The tier reached by class and subclass plus the item bonus. levelBonus counts only for a
    // downgrade; on an upgrade the item is already worn and in itemBonus, so adding it here would
    // count it twice. Reached tier 2, a worn item of 1 and a downgrade by -1 give 2.
    const int tier = (isDowngrade ? levelBonus : 0) + findHighestLevelParent(ability.parent, false) +
                     itemBonus(ability.parent, false);
    return capTier(ability.parent, false, tier);
}

int Hero::getMaxPassiveLevel(const Passive& passive, bool isDowngrade, int levelBonus) const {
    const int tier = (isDowngrade ? levelBonus : 0) + findHighestLevelParent(passive.parent, true) +
                     itemBonus(passive.parent, true);
    return capTier(passive.parent, true, tier);
}

int Hero::getAttackLevel(bool isDowngrade, int levelBonus) const {
    // The Attack starts from 1 instead of from the unlock rows, and the floor below keeps it at 1
    // or more. removeItemSkill can therefore lower an Attack but never finds it used up.
    const int tier = 1 + (isDowngrade ? levelBonus : 0) + itemBonus(ATTACK, false);
    return std::max(1, capTier(ATTACK, false, tier));
}

int Hero::abilityTier(const Ability& ability, bool isDowngrade, int levelBonus) const {
    return ability.parent == ATTACK ? getAttackLevel(isDowngrade, levelBonus)
                                    : getMaxAbilityLevel(ability, isDowngrade, levelBonus);
}

bool Hero::findSkill(const ItemSkill& itemSkill) const {
    // Held means any entry of the family at this row's tier or above. A hero with tier 3 has the
    // tier 2 row; one with tier 1 does not, although the family is there.
    const auto place = lookForSkillParent(itemSkill.name, itemSkill.passive ? "Passive" : "Ability");
    if (!place) return false;
    if (place->list == ListKind::Passive) {
        const PassiveRow* row = findPassive(itemSkill.name);
        return passiveList[place->id]->level >= (row ? row->level : 1);
    }
    const AbilityRow* row = findAbility(itemSkill.name);
    return listOf(place->list)[place->id]->level >= (row ? row->level : 1);
}

bool Hero::findSkill(const SkillUnlockRow& row) const {
    return findSkill(ItemSkill{row.name, 1, row.type == "Passive"});
}

// Scans to the end without stopping, so with duplicates the last match wins and a managed ability
// beats an active one. lookForSkillParent returns the first match instead; the two agree once each
// family is held once.
Hero::SkillSearch Hero::skillSearch(const std::string& skillName, bool isPassive) const {
    SkillSearch result;
    const std::string family = familyOf(skillName, isPassive);
    auto scan = [&](const auto& list, ListKind kind) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->parent == family) {
                result.isNew = false;
                result.place = SkillPlace{kind, i};
            }
    };
    if (isPassive) {
        scan(passiveList, ListKind::Passive);
    } else {
        scan(abilityList, ListKind::Ability);
        scan(manageList, ListKind::Manage);
    }
    return result;
}

std::optional<Hero::SkillPlace> Hero::lookForSkillParent(const std::string& skillName,
                                                         const std::string& kind) const {
    // Any kind other than "Ability" is treated as passive, here and in hasParent.
    const bool isPassive = kind != "Ability";
    const std::string family = familyOf(skillName, isPassive);
    if (isPassive) {
        for (std::size_t i = 0; i < passiveList.size(); ++i)
            if (passiveList[i] && passiveList[i]->parent == family) return SkillPlace{ListKind::Passive, i};
        return std::nullopt;
    }
    for (ListKind k : {ListKind::Ability, ListKind::Manage}) {
        const auto& list = listOf(k);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->parent == family) return SkillPlace{k, i};
    }
    return std::nullopt;
}

int Hero::findHighestLevelParent(const std::string& family, bool isPassive) const {
    const char* kind = isPassive ? "Passive" : "Ability";
    // Stays 0 when no reached row belongs to the family. That tells a skill that exists through
    // items alone from one the hero has learned.
    int best = 0;
    for (const auto& row : skillData()) {
        if (row.type != kind || !reachedBy(row, className, subclass, level)) continue;
        int tier = 0;
        if (isPassive) {
            if (const PassiveRow* p = findPassive(row.name); p && p->parent == family) tier = p->level;
        } else if (const AbilityRow* a = findAbility(row.name); a && a->parent == family) {
            tier = a->level;
        }
        best = std::max(best, tier);
    }
    return best;
}

std::optional<std::size_t> Hero::hasParent(const std::string& skillName, const std::string& kind) const {
    const bool isPassive = kind != "Ability";
    const std::string family = familyOf(skillName, isPassive);
    if (isPassive) {
        for (std::size_t i = 0; i < passiveList.size(); ++i)
            if (passiveList[i] && passiveList[i]->parent == family) return i;
    } else {
        // Looks at the active slots alone; an ability waiting in manageList is not found here.
        for (std::size_t i = 0; i < abilityList.size(); ++i)
            if (abilityList[i] && abilityList[i]->parent == family) return i;
    }
    return std::nullopt;
}

void Hero::removeActive(std::size_t index) {
    if (index >= abilityList.size()) return;
    abilityList.erase(abilityList.begin() + static_cast<std::ptrdiff_t>(index));
    // The choice of the removed slot goes; the later choices move down with their abilities.
    const int removedSlot = static_cast<int>(index) + 1;
    // Keys are slot numbers from 1, the index counts from 0. Removing index 2 empties slot 3: the
    // choice of slot 2 stays, that of slot 3 goes, and that of slot 5 moves to 4. When slot 1
    // itself is removed, the choice of slot 2 is dropped, because slot 1 takes none.
    std::map<int, std::string> shifted;
    for (const auto& [slot, chosen] : adjustedAbilityList) {
        if (slot < removedSlot)
            shifted[slot] = chosen;
        else if (slot > removedSlot && slot - 1 >= 2)
            shifted[slot - 1] = chosen;
    }
    adjustedAbilityList = std::move(shifted);
}

void Hero::refillActive() {
    // Moves at most one ability, the one waiting longest, to the end of the active list. That
    // matches a single removal before it.
    if (abilityList.size() < static_cast<std::size_t>(MAX_ACTIVE) && !manageList.empty()) {
        abilityList.push_back(manageList.front());
        manageList.erase(manageList.begin());
    }
}

void Hero::addItemSkill(const ItemSkill& itemSkill) {
    if (itemSkill.empty()) return;
    const bool isPassive = itemSkill.passive;
    const std::string family = familyOf(itemSkill.name, isPassive);
    const SkillSearch found = skillSearch(itemSkill.name, isPassive);
    // A family the hero lacks starts at the item's own level, within the cap. For a held one the
    // tier is worked out anew from class rows and all worn items, so the item has to be in its
    // slot by then.
    if (found.isNew) {
        if (isPassive)
            addPassive(heldName(family, true, itemSkill.level));
        else
            addAbility(heldName(family, false, itemSkill.level));
        return;
    }
    upgradeAbility(found.place->id, isPassive, itemSkill.level, family);
}

void Hero::upgradeAbility(std::size_t, bool isPassive, int levelBonus, const std::string& family) {
    // The sign picks the direction: a positive bonus asks for the full tier with the item worn,
    // and a negative one is subtracted from it.
    const bool isDowngrade = levelBonus <= 0;
    // Searched again: the index the caller had may be stale.
    const SkillSearch found = skillSearch(family, isPassive);
    if (found.isNew) return;
    const std::size_t at = found.place->id;
    if (isPassive) {
        const int tier = getMaxPassiveLevel(*passiveList[at], isDowngrade, levelBonus);
        // When the new tier cannot be built the old entry stays, so the position is never left
        // holding nullptr.
        if (PassivePtr p = makePassive(heldName(family, true, tier))) passiveList[at] = std::move(p);
        // Passives carry stats of their own, unlike the abilities handled below, so the totals are
        // computed again at once.
        determineStats();
        return;
    }
    auto& list = listOf(found.place->list);
    const int tier = abilityTier(*list[at], isDowngrade, levelBonus);
    if (AbilityPtr a = makeAbility(heldName(family, false, tier))) list[at] = std::move(a);
}

void Hero::removeItemSkill(const ItemSkill& itemSkill) {
    if (itemSkill.empty()) return;
    const bool isPassive = itemSkill.passive;
    const std::string family = familyOf(itemSkill.name, isPassive);
    const SkillSearch found = skillSearch(itemSkill.name, isPassive);
    if (found.isNew) return;
    const SkillPlace place = *found.place;
    const int bonus = itemSkill.level;
    // What is left of the family without this item, which is still worn and still counted by
    // itemBonus. No class tier and one item of 1 give 0 + 1 - 1 = 0, and the skill goes; a class
    // tier of 2 gives 2 + 1 - 1 = 2, and it stays.
    int remaining = 0;
    if (isPassive) {
        remaining = getMaxPassiveLevel(*passiveList[place.id], true, -bonus);
    } else {
        remaining = abilityTier(*listOf(place.list)[place.id], true, -bonus);
    }
    if (remaining <= 0) {
        // An active ability goes through removeActive so that the chosen tiers of later slots move
        // along with it; the other two lists have no such choices.
        if (place.list == ListKind::Passive)
            passiveList.erase(passiveList.begin() + static_cast<std::ptrdiff_t>(place.id));
        else if (place.list == ListKind::Ability)
            removeActive(place.id);
        else
            manageList.erase(manageList.begin() + static_cast<std::ptrdiff_t>(place.id));
        refillActive();
        return;
    }
    // The index becomes a slot number. A position from another list is harmless here: the callee
    // looks the family up again and returns unless it stands in an active slot.
    downgradeAdjustedLevel(static_cast<int>(place.id) + 1, family, isPassive, -bonus);
    upgradeAbility(place.id, isPassive, -bonus, family);
}

void Hero::downgradeAdjustedLevel(int slot, const std::string& family, bool isPassive, int levelBonus) {
    // Slot 1 takes no chosen tier, and a slot past the end has no ability to compare with.
    if (slot <= 1 || static_cast<std::size_t>(slot) > abilityList.size()) return;
    const SkillSearch found = skillSearch(family, isPassive);
    if (found.isNew || found.place->list != ListKind::Ability) return;
    const Ability& ability = *abilityList[static_cast<std::size_t>(slot - 1)];
    if (ability.parent != family) return;
    const int tier = getMaxAbilityLevel(ability, true, levelBonus);
    if (tier < 1) return;
    // The same tier that upgradeAbility puts into the slot right after, so the stored choice
    // cannot stay above what the hero still reaches.
    adjustedAbilityList[slot] = heldName(family, false, tier);
}

bool Hero::swapAbility(int slot, int manageIndex) {
    if (slot < 2 || static_cast<std::size_t>(slot) > abilityList.size()) return false;
    if (manageIndex < 1 || static_cast<std::size_t>(manageIndex) > manageList.size()) return false;
    // Has to happen before the swap. The outgoing ability goes back to its full tier, and the
    // slot's choice is erased so that it does not get tied to the incoming one.
    resetAbilityLevel(slot);
    std::swap(abilityList[static_cast<std::size_t>(slot - 1)],
              manageList[static_cast<std::size_t>(manageIndex - 1)]);
    return true;
}

bool Hero::adjustAbilityLevel(int slot, int delta) {
    if (slot < 2 || static_cast<std::size_t>(slot) > abilityList.size()) return false;
    auto& entry = abilityList[static_cast<std::size_t>(slot - 1)];
    const int tier = entry->level + delta;
    // With a highest tier of 3, an ability at 3 can go down to 2 or 1, but a step up to 4 is
    // refused.
    if (tier < 1 || tier > getMaxAbilityLevel(*entry)) return false;
    const std::string chosen = entry->getNewName(tier);
    AbilityPtr a = makeAbility(chosen);
    // Checked before the choice is stored, so a failed build leaves both the slot and the map as
    // they were.
    if (!a) return false;
    adjustedAbilityList[slot] = chosen;
    entry = std::move(a);
    return true;
}

void Hero::resetAbilityLevel(int slot) {
    if (slot < 2 || static_cast<std::size_t>(slot) > abilityList.size()) return;
    // Without a stored choice the slot is free to hold the highest tier, which the next lines put
    // in.
    adjustedAbilityList.erase(slot);
    auto& entry = abilityList[static_cast<std::size_t>(slot - 1)];
    if (AbilityPtr a = makeAbility(entry->getNewName(getMaxAbilityLevel(*entry)))) entry = std::move(a);
}

void Hero::lookForNewSkill() {
    // Rows are visited in table order. A row whose skill cannot be built is not tried again, so the
    // search always ends.
    std::set<const SkillUnlockRow*> failed;
    // A second limit beside the failed set: no more rounds than rows times named tiers. Each round
    // starts again from the first row, since an added skill can satisfy other rows of its family.
    for (std::size_t rounds = 0; rounds <= skillData().size() * MAX_NAMED_TIER; ++rounds) {
        const SkillUnlockRow* next = nullptr;
        for (const auto& row : skillData())
            if (!failed.count(&row) && reachedBy(row, className, subclass, level) && !findSkill(row)) {
                next = &row;
                break;
            }
        if (!next) return;
        if (!addSkill(*next)) failed.insert(next);
    }
}

bool Hero::addSkill(const SkillUnlockRow& row) {
    // Replaces the held entry in place, so an ability keeps its slot. Tiers are not compared here;
    // callers either check findSkill first or feed the rows in rising order.
    const auto place = lookForSkillParent(row.name, row.type);
    if (!place) return row.type == "Passive" ? addPassive(row.name) : addAbility(row.name);
    if (place->list == ListKind::Passive) {
        PassivePtr p = makePassive(row.name);
        if (!p) return false;
        passiveList[place->id] = std::move(p);
        return true;
    }
    AbilityPtr a = makeAbility(row.name);
    if (!a) return false;
    listOf(place->list)[place->id] = std::move(a);
    return true;
}

void Hero::lookForMissingAbilities() {
    // A single pass in table order. A row whose skill cannot be built is passed over, so no record
    // of failures is needed as in lookForNewSkill.
    for (const auto& row : skillData())
        if (reachedBy(row, className, subclass, level) && !findSkill(row)) addSkill(row);
}

void Hero::selectSubclass(const std::string& heroClass) {
    // Stores the choice alone. The subclass rows count from the next search for skills on.
    subclass = heroClass;
    markDirty();
}

void Hero::resetSubclass() {
    ++subclassResets;
    // Cleared before the lists are rebuilt; getDefaultAbilities would otherwise bring the subclass
    // rows back.
    subclass.reset();
    abilityList.clear();
    manageList.clear();
    passiveList.clear();
    adjustedAbilityList.clear();
    // An object without lists selects the default branch: the Attack and the class skills reached
    // at the current level.
    createAbilites(engine::Json::object());
    createPassives(engine::Json::object());
    // The defaults know nothing of worn items, so their skills are added again wherever the hero
    // does not hold them yet.
    for (const auto& item : equipment)
        if (item && item->skill && !item->skill->empty() && !findSkill(*item->skill))
            addItemSkill(*item->skill);
}

void Hero::createAbilites(const engine::Json& params) {
    if (hasArray(params, "abilityList")) {
        // Saved names are taken as they stand, including lowered tiers. Entries beyond MAX_ACTIVE
        // spill over into manageList through addAbility.
        for (const auto& entry : params["abilityList"])
            if (auto n = skillName(entry)) addAbility(*n);
        return;
    }
    // Added first so that it gets slot 1.
    addAbility(ATTACK);
    // A higher tier takes the place of the lower one of its family.
    for (const SkillUnlockRow* row : getDefaultAbilities("Ability"))
        addSkill(*row);
}

void Hero::createPassives(const engine::Json& params) {
    if (hasArray(params, "passiveList")) {
        for (const auto& entry : params["passiveList"])
            if (auto n = skillName(entry)) addPassive(*n);
        return;
    }
    for (const SkillUnlockRow* row : getDefaultAbilities("Passive"))
        addSkill(*row);
}

void Hero::createManageList(const engine::Json& params) {
    if (!hasArray(params, "manageList")) return;
    // If saved abilities were skipped and slots are open, the first managed ones move up into
    // them.
    for (const auto& entry : params["manageList"])
        if (auto n = skillName(entry)) addAbility(*n);
}

void Hero::createAdjustedAbilityList(const engine::Json& params) {
    adjustedAbilityList.clear();
    if (!params.is_object() || !params.contains("adjustedAbilityList")) return;
    const engine::Json& saved = params["adjustedAbilityList"];
    auto take = [&](int slot, const engine::Json& value) {
        if (slot >= 2 && slot <= MAX_ACTIVE && value.is_string())
            adjustedAbilityList[slot] = value.get<std::string>();
    };
    // Array position 0 is slot 1. The nulls that getSaveData writes for slots without a choice are
    // not strings, so take passes over them.
    if (saved.is_array()) {
        for (std::size_t i = 0; i < saved.size(); ++i)
            take(static_cast<int>(i) + 1, saved[i]);
    } else if (saved.is_object()) {
        // A sparse list may have been written with its slot numbers as keys.
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            // A key that is no number, or one too large for an int, makes stoi throw; that entry
            // is skipped and the loop goes on.
            try {
                take(std::stoi(it.key()), it.value());
            } catch (const std::exception&) {
            }
        }
    }
}

// ---- Repair pass -------------------------------------------------------------------------------

void Hero::fixAbilityBugs() {
    // 1. Slot 1 holds the Attack family; whatever stood there is kept further on.
    if (abilityList.empty()) {
        if (AbilityPtr attack = makeAbility(getNextAbility(ATTACK, getAttackLevel())))
            abilityList.insert(abilityList.begin(), std::move(attack));
    } else if (abilityList.front()->parent != ATTACK) {
        // Runs before the front is overwritten, because the name is read from there. The ability
        // ends up in the last slot or, with full slots, in manageList.
        addAbility(makeAbility(abilityList.front()->name));
        if (AbilityPtr attack = makeAbility(getNextAbility(ATTACK, getAttackLevel())))
            abilityList.front() = std::move(attack);
        adjustedAbilityList.erase(1);
    }

    // 2. Every reached class and subclass skill is there.
    lookForMissingAbilities();

    // 3. One entry per family. The Attack family is left to step 4, so slot 1 keeps its Attack.
    std::vector<std::string> order;
    // Counts entries per family across both lists, while order keeps the families in the sequence
    // they were met, so that the repair does not depend on the sorting of the map.
    std::map<std::string, int> seen;
    for (const auto* list : {&abilityList, &manageList})
        for (const auto& a : *list)
            if (seen[a->parent]++ == 0) order.push_back(a->parent);
    std::set<std::string> duplicated;
    for (const auto& family : order) {
        if (family == ATTACK || seen[family] < 2) continue;
        duplicated.insert(family);
        // A family seen three times loses two entries. Active ones are removed from the front, and
        // managed ones only when no active one is left.
        for (int extra = 1; extra < seen[family]; ++extra) {
            auto inActive = std::find_if(abilityList.begin(), abilityList.end(),
                                         [&](const AbilityPtr& a) { return a->parent == family; });
            if (inActive != abilityList.end()) {
                removeActive(static_cast<std::size_t>(inActive - abilityList.begin()));
                // May bring up another entry of the same family; the next pass then finds it among
                // the active ones.
                refillActive();
                continue;
            }
            auto inManaged = std::find_if(manageList.begin(), manageList.end(),
                                          [&](const AbilityPtr& a) { return a->parent == family; });
            if (inManaged != manageList.end()) manageList.erase(inManaged);
        }
    }

    // 4. No Attack beyond slot 1. Managed ones go first, so none comes back into a slot.
    std::erase_if(manageList, [](const AbilityPtr& a) { return a->parent == ATTACK; });
    for (std::size_t i = 1; i < abilityList.size();) {
        if (abilityList[i]->parent != ATTACK) {
            ++i;
            continue;
        }
        // A waiting ability takes over the slot, so the other slots keep their numbers; the choice
        // stored for this slot belonged to the Attack and goes.
        if (!manageList.empty()) {
            abilityList[i] = manageList.front();
            manageList.erase(manageList.begin());
            adjustedAbilityList.erase(static_cast<int>(i) + 1);
            ++i;
        } else {
            // The index stays where it is, because the next ability has just moved into this
            // position.
            removeActive(i);
        }
    }

    // 5. The chosen tiers are applied again; a choice that no longer belongs to its slot's family
    // is forgotten rather than put over another ability.
    for (auto it = adjustedAbilityList.begin(); it != adjustedAbilityList.end();) {
        const int slot = it->first;
        const AbilityRow* row = findAbility(it->second);
        // Choices for a family that had duplicates are dropped as well, since its entries were
        // removed and moved in step 3. The slot range is tested before the list is indexed.
        const bool fits = row && !duplicated.count(row->parent) && slot >= 2 &&
                          static_cast<std::size_t>(slot) <= abilityList.size() &&
                          abilityList[static_cast<std::size_t>(slot - 1)]->parent == row->parent;
        if (!fits) {
            if (!row) engine::Console::warn("hero: chosen tier \"" + it->second + "\" has no row, forgotten");
            it = adjustedAbilityList.erase(it);
            continue;
        }
        // Built directly, as the row was found above. This has to be the last step: step 2 puts
        // the reached tier in place of a lowered one, and here the player's lower tier returns.
        abilityList[static_cast<std::size_t>(slot - 1)] = std::make_shared<Ability>(it->second);
        ++it;
    }
}

// ---- Progression -------------------------------------------------------------------------------

void Hero::addExperience(int64_t amount) {
    markDirty();
    const int cap = _world ? _world->levelCap() : HERO_LEVEL_CAP;
    // At the cap no experience is collected, and what was left over is cleared.
    if (level >= cap) {
        exp = 0;
        return;
    }
    exp += amount;
    // The requirement is indexed by the current level, and the surplus carries over. If level 4
    // needs 100 and level 5 needs 150, 130 experience at level 4 leads to level 5 with 30 left.
    // One large amount can pass several levels.
    while (level < cap && static_cast<std::size_t>(level) < heroLevelReq.size() &&
           exp >= heroLevelReq[static_cast<std::size_t>(level)]) {
        exp -= heroLevelReq[static_cast<std::size_t>(level)];
        ++level;
        // Runs inside the loop with the new level, before the stats, because a new passive can add
        // to them.
        lookForNewSkill();
        determineStats();
    }
}

// ---- Equipment ---------------------------------------------------------------------------------

void Hero::createEquipment(const engine::Json& params) {
    const std::vector<std::string> starting = DEFAULT::heroEquipment(className);
    auto startingItem = [&](std::size_t slot) -> EquipmentPtr {
        if (slot >= starting.size()) return nullptr;
        EquipmentParams p;
        p.defaultItem = starting[slot];
        return std::make_shared<Equipment>(p);
    };
    if (hasArray(params, "equipment")) {
        const engine::Json& saved = params["equipment"];
        for (std::size_t i = 0; i < static_cast<std::size_t>(SLOT_COUNT); ++i) {
            EquipmentPtr item =
                i < saved.size() && saved[i].is_object() ? Equipment::fromRecord(saved[i]) : nullptr;
            if (!item) {
                // A slot never stays empty: a lost item is replaced by the class's starting one.
                engine::Console::warn("hero: equipment slot " + std::to_string(i + 1) +
                                      " unreadable, starting item");
                item = startingItem(i);
            }
            // With false, an item whose skill the saved lists already hold at its tier does not
            // raise it a second time.
            addEquipment(static_cast<int>(i) + 1, item, false);
        }
        return;
    }
    // A new hero has no saved tiers, so true applies each item's skill even where the family is
    // already held.
    for (std::size_t i = 0; i < starting.size() && i < static_cast<std::size_t>(SLOT_COUNT); ++i)
        addEquipment(static_cast<int>(i) + 1, startingItem(i), true);
}

bool Hero::addEquipment(int slot, EquipmentPtr item, bool addSkill) {
    if (slot < 1 || slot > SLOT_COUNT || !item) return false;
    // Stored before the skill is applied, because upgradeAbility learns of the item's bonus
    // through itemBonus, which reads the slots.
    equipment[static_cast<std::size_t>(slot - 1)] = item;
    if (!item->skill || item->skill->empty()) return true;
    // A saved hero's lists already carry the tiers: only a family it lacks is added.
    if (addSkill || !findSkill(*item->skill)) addItemSkill(*item->skill);
    return true;
}

void Hero::removeEquipment(int slot) {
    if (slot < 1 || slot > SLOT_COUNT) return;
    // Takes back the skill but leaves the item in its slot, and the negative bonus in
    // removeItemSkill counts on that. When gear is exchanged this has to run before addEquipment
    // overwrites the slot.
    const EquipmentPtr& item = equipment[static_cast<std::size_t>(slot - 1)];
    if (item && item->skill && !item->skill->empty()) removeItemSkill(*item->skill);
}

bool Hero::checkItemEquip(const Equipment& item) const {
    return level >= item.level && item.checkEquipType(className);
}

EquipmentPtr Hero::getItemByType(const std::string& kind) const {
    for (const auto& item : equipment)
        if (item && item->itemType == kind) return item;
    return nullptr;
}

// ---- Training ----------------------------------------------------------------------------------

void Hero::createTraining(const engine::Json& params) {
    if (!params.is_object() || !params.contains("training") || !params["training"].is_object()) return;
    // A training record that cannot be read costs the hero the training alone; the rest of the
    // hero still loads.
    try {
        training = std::make_shared<Training>(params["training"]);
        isTraining = true;
    } catch (const std::exception& e) {
        engine::Console::warn(std::string("hero: training dropped: ") + e.what());
        training.reset();
        isTraining = false;
    }
}

void Hero::createLastQuest(const engine::Json& params) {
    lastQuest = LastQuest{};
    if (!params.is_object() || !params.contains("lastQuest") || !params["lastQuest"].is_object()) return;
    const engine::Json& saved = params["lastQuest"];
    // Each of the three falls back to 1 separately, so a bad zone does not lose a good region.
    lastQuest.region = wholeAt<int>(saved, "region", 1, QUEST_REGIONS).value_or(1);
    lastQuest.tier = wholeAt<int>(saved, "tier", 1, QUEST_TIERS).value_or(1);
    lastQuest.zone = wholeAt<int>(saved, "zone", 1, QUEST_ZONES).value_or(1);
}

void Hero::startTraining(const engine::Json& ground) {
    training = std::make_shared<Training>(ground);
    training->startTraining(_world);
    isTraining = true;
}

bool Hero::isTrainingComplete() const {
    // Strictly past the end time: at the exact moment of completion the training still counts as
    // running.
    return training && training->trainingCompleteTime - Training::deviceNow(_world) < 0;
}

void Hero::endTraining() {
    if (!training) return;
    // Copied out first, because the training object is released before the experience is added.
    const double gained = training->exp;
    training.reset();
    isTraining = false;
    // Can raise the level and bring new skills, so it comes before the announcement and listeners
    // see the finished hero.
    addExperience(static_cast<int64_t>(mathRound(gained)));
    // The status widget under the portrait is built anew from the hero.
    if (_world) _world->announce(EventBus::HERO_TRAINING_ENDED, engine::Json{{"heroID", heroID.value_or(1)}});
}

// ---- Record ------------------------------------------------------------------------------------

engine::Json Hero::getSaveData() const {
    using engine::Json;
    Json record = Json::object();
    record["name"] = name;
    record["heroID"] = heroID.value_or(1);
    record["level"] = level;
    record["exp"] = exp;
    record["class"] = className;
    if (subclass) record["subclass"] = *subclass;
    record["subclassResets"] = subclassResets;
    record["lastQuest"] = {{"region", lastQuest.region}, {"tier", lastQuest.tier}, {"zone", lastQuest.zone}};
    Json adjusted = Json::array();
    if (!adjustedAbilityList.empty()) {
        // The map is sorted, so its last key gives the length. Choices for slots 2 and 4 are
        // written as null, name, null, name, which createAdjustedAbilityList reads back by
        // position.
        const int last = adjustedAbilityList.rbegin()->first;
        for (int slot = 1; slot <= last; ++slot) {
            auto it = adjustedAbilityList.find(slot);
            adjusted.push_back(it == adjustedAbilityList.end() ? Json(nullptr) : Json(it->second));
        }
    }
    record["adjustedAbilityList"] = std::move(adjusted);
    Json items = Json::array();
    // An empty slot is written as null to keep the positions, whereas the skill lists below leave
    // out empty entries.
    for (const auto& item : equipment)
        items.push_back(item ? item->getSaveData() : Json(nullptr));
    record["equipment"] = std::move(items);
    auto skills = [](const auto& list) {
        Json out = Json::array();
        for (const auto& s : list)
            if (s) out.push_back(s->getSaveData());
        return out;
    };
    record["abilityList"] = skills(abilityList);
    record["passiveList"] = skills(passiveList);
    record["manageList"] = skills(manageList);
    if (training) record["training"] = training->getSaveData();
    // Once the hero has been on a quest the field is written in later records too, also after the
    // return, when it is false.
    _questKnown = _questKnown || onQuest;
    if (_questKnown) record["onQuest"] = onQuest;
    if (onQuest) writeBattleFields(record, true);
    return record;
}

} // namespace game
