/*
 * Checks heroes from creation to reload: stats from class, level, items and passives, the skill
 * lists, equipment, subclasses, training and the saved record. Most tests build a hero in the
 * fixture's model world, change it through its own methods and compare the names in abilityList,
 * manageList and passiveList. The lists depend on one another: at most six abilities are active,
 * further ones wait in manageList, and items raise or lower whole families. Tests of loading pass
 * getSaveData, sometimes edited, to a new Hero, whose constructor also mends the lists. Methods
 * count slots from 1, the arrays and lists from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/ModelWorld.h"
#include "game/Records.h"
#include "game/adventure/Hero.h"
#include "game/content/AbilityData.h"
#include "game/economy/Equipment.h"
#include "game/world/GameObject.h"

namespace {

using gametest::keysOf;

using engine::Json;
using game::EquipmentPtr;
using game::Hero;
using game::ItemSkill;
using Names = std::vector<std::string>;

// Works for abilities and passives alike. Each entry is dereferenced, so the list must hold no
// null pointers.
template <class List> Names namesOf(const List& list) {
    Names out;
    for (const auto& s : list)
        out.push_back(s->name);
    return out;
}

// Heroes of a world: the dirty mark, the level cap, the clock and the roster.
class HeroTest : public testing::Test {
protected:
    // The world is passed along because experience, subclass choice and training are expected to
    // set its dirty mark, and training reads its clock.
    std::shared_ptr<Hero> hero(const std::string& heroClass, int level = 1) {
        return std::make_shared<Hero>(
            Json{{"id", 1}, {"name", "Tess"}, {"class", heroClass}, {"level", level}}, &w.world);
    }

    // Starting gear of a slot carrying the given item skill.
    static EquipmentPtr itemWith(const std::string& templateName, std::optional<ItemSkill> skill) {
        game::EquipmentParams p;
        p.defaultItem = templateName;
        auto item = std::make_shared<game::Equipment>(p);
        // The skill is set after construction, so it replaces whatever the template brought, and
        // nullopt leaves the item without one.
        item->skill = std::move(skill);
        return item;
    }

    // The stats the class and level give, without items and passives.
    static void stripToBase(Hero& h) {
        h.equipment.fill(nullptr);
        h.passiveList.clear();
        // Clearing the lists does not change stats already computed, so they have to be worked out
        // again.
        h.determineStats();
    }

    game::GameObject& g() { return w.game(); }
    gametest::ModelWorld w;
};

struct BaseStats {
    int hp, mp, atk, matk, spd, def, mdef;
};

TEST_F(HeroTest, ClassAndLevelGiveTheBaseStats) {
    struct Case {
        const char* heroClass;
        int level;
        BaseStats expected;
    };
    for (const Case& c : {Case{"Marauder", 1, {87, 65, 16, 11, 9, 10, 9}},
                          // 8 + 0.85 x 10 = 16.5 rounds up
                          Case{"Stalker", 10, {175, 110, 23, 20, 20, 17, 17}}}) {
        SCOPED_TRACE(c.heroClass);
        auto h = hero(c.heroClass, c.level);
        stripToBase(*h);
        EXPECT_EQ(h->hp, c.expected.hp);
        EXPECT_EQ(h->mp, c.expected.mp);
        EXPECT_EQ(h->atk, c.expected.atk);
        EXPECT_EQ(h->matk, c.expected.matk);
        EXPECT_EQ(h->spd, c.expected.spd);
        EXPECT_EQ(h->def, c.expected.def);
        EXPECT_EQ(h->mdef, c.expected.mdef);
        EXPECT_EQ(h->maxHP, h->hp);
        EXPECT_EQ(h->maxMP, h->mp);
    }
}

TEST_F(HeroTest, ANewMarauderHoldsAttackSlashAndDefendAndStrength) {
    auto h = hero("Marauder");
    EXPECT_EQ(namesOf(h->abilityList), (Names{"Attack", "Slash", "Defend"}));
    EXPECT_EQ(namesOf(h->passiveList), (Names{"Strength"}));
    EXPECT_TRUE(h->manageList.empty());
    EXPECT_EQ(h->type, "Hero");
    EXPECT_EQ(h->AILv, 1);
    EXPECT_EQ(h->image, "Heroes/Marauder_512.png");
    EXPECT_EQ(h->sheet, "Heroes/Sheets/Marauder_256.png");
    // The starting gear, one item a slot.
    const Names slots = {"Weapon", "Head", "Body", "Offhand", "Arm", "Leg"};
    const Names templates = {"Sword", "Helm", "Armor", "Buckler", "Gauntlets", "Greaves"};
    // The position in the array is the slot: index 0 is the weapon and index 5 the legs.
    for (size_t i = 0; i < slots.size(); ++i) {
        ASSERT_TRUE(h->equipment[i]);
        EXPECT_EQ(h->equipment[i]->itemType, slots[i]);
        EXPECT_EQ(h->equipment[i]->subType, templates[i]);
        EXPECT_EQ(h->getItemByType(slots[i]), h->equipment[i]);
    }
    // A type that names no slot gives a null pointer.
    EXPECT_EQ(h->getItemByType("Ring"), nullptr);
    // Items and the Strength passive count on top of the base.
    EXPECT_GT(h->atk, 16);
    EXPECT_EQ(h->hp, h->maxHP);
}

TEST_F(HeroTest, EveryClassStartsWithItsSixTemplates) {
    const std::pair<const char*, Names> cases[] = {
        {"Marauder", {"Sword", "Helm", "Armor", "Buckler", "Gauntlets", "Greaves"}},
        {"Stalker", {"Dagger", "Hood", "Tunic", "Trinket", "Gloves", "Boots"}},
        {"Shaman", {"Stave", "Hat", "Robe", "Trinket", "Mitts", "Shoes"}},
        {"Cleric", {"Hammer", "Hat", "Robe", "Trinket", "Gauntlets", "Greaves"}},
        {"Dark Knight", {"Club", "Helm", "Armor", "Buckler", "Gloves", "Boots"}}};
    for (const auto& [className, templates] : cases) {
        SCOPED_TRACE(className);
        auto h = hero(className);
        Names worn;
        // An empty slot becomes an empty name, so a missing item shows up in the comparison below
        // before the loop dereferences it.
        for (const auto& item : h->equipment)
            worn.push_back(item ? item->subType : "");
        EXPECT_EQ(worn, templates);
        for (const auto& item : h->equipment) {
            ASSERT_TRUE(item);
            EXPECT_TRUE(h->checkItemEquip(*item)) << item->subType;
        }
    }
}

TEST_F(HeroTest, ParametersAndDefaults) {
    // One hero in the roster makes the default id 2, which tells it apart from the 1 given without
    // a world.
    w.world.heroList.push_back(hero("Marauder"));
    EXPECT_EQ(Hero().heroID, 1) << "without a world";
    Hero plain(Json::object(), &w.world);
    EXPECT_EQ(plain.belongsTo(), &w.world);
    EXPECT_EQ(plain.name, "Bear");
    EXPECT_EQ(plain.className, "Marauder");
    EXPECT_EQ(plain.level, 1);
    EXPECT_EQ(plain.exp, 0);
    EXPECT_EQ(plain.heroID, 2) << "the roster size + 1";
    EXPECT_EQ(plain.lastQuest, (Hero::LastQuest{1, 1, 1}));
    // An unknown class falls back to Marauder, while an unknown subclass is dropped.
    Hero odd(Json{{"class", "Jester"}, {"subclass", "Jester"}});
    EXPECT_EQ(odd.className, "Marauder");
    EXPECT_FALSE(odd.subclass);
}

TEST_F(HeroTest, PercentagesComeLastAndOnlyKnownKeysCount) {
    struct Case {
        game::StatMap bonus;
        int atk;
        int hp;
        double deflect;
    };
    // Flat bonuses are added before the percentage: (87 + 13) x 1.10 = 110, whereas the percentage
    // first would give 95.7 + 13 = 108.7. For attack, (16 + 4) x 1.10 = 22.
    for (const Case& c :
         {Case{{{"atkPct", 3}}, 16, 87, 0},  // 16.48 rounds down
          Case{{{"atkPct", 10}}, 18, 87, 0}, // 17.6
          Case{{{"atk", 4}, {"atkPct", 10}}, 22, 87, 0}, Case{{{"hp", 13}, {"hpPct", 10}}, 16, 110, 0},
          Case{{{"deflect", 40}, {"resist", 40}, {"bogus", 9}}, 16, 87, 0}}) {
        auto h = hero("Marauder");
        stripToBase(*h);
        auto helm = itemWith("Helm", std::nullopt);
        // The helm's own stats are cleared so that they do not mix with the bonus map under test.
        helm->def = helm->mdef = helm->spd = 0;
        helm->bonusStats = c.bonus;
        // Index 1 is slot 2, the head. Writing to the array bypasses addEquipment, so
        // determineStats has to be called by hand.
        h->equipment[1] = helm;
        h->determineStats();
        EXPECT_EQ(h->atk, c.atk);
        EXPECT_EQ(h->hp, c.hp);
        // Deflect and resist are not taken from the bonus map, so the 40s in the last case leave
        // both at 0. They come from the offhand's own fields, as the next test shows.
        EXPECT_EQ(h->deflect, c.deflect);
        EXPECT_EQ(h->resist, 0);
    }
}

TEST_F(HeroTest, OffhandsAddByTheirFamily) {
    struct Case {
        const char* templateName;
        bool buckler;
    };
    for (const Case& c : {Case{"Buckler", true}, Case{"Trinket", false}}) {
        SCOPED_TRACE(c.templateName);
        auto h = hero("Marauder");
        stripToBase(*h);
        // The stripped hero's values are kept, so the checks measure only what the offhand adds.
        const int def = h->def, mdef = h->mdef;
        auto offhand = itemWith(c.templateName, std::nullopt);
        // Four different values make it visible if one stat were added in place of another.
        offhand->def = 3, offhand->mdef = 4, offhand->deflect = 5, offhand->resist = 6;
        h->equipment[3] = offhand;
        h->determineStats();
        // A buckler gives its defence and deflect, a trinket its magic defence and resist. The
        // other two values of each item are ignored.
        EXPECT_EQ(h->def, def + (c.buckler ? 3 : 0));
        EXPECT_EQ(h->mdef, mdef + (c.buckler ? 0 : 4));
        EXPECT_EQ(h->deflect, c.buckler ? 5 : 0);
        EXPECT_EQ(h->resist, c.buckler ? 0 : 6);
    }
}

TEST_F(HeroTest, DefaultSkillsFollowTheLevelAndOverflowToTheManageList) {
    auto h = hero("Marauder", 20);
    EXPECT_EQ(namesOf(h->abilityList),
              (Names{"Attack", "Slash III", "Battle Cry II", "Taunt II", "Defensive Stance", "Cleave"}));
    // Attack counts among the six active abilities, so the seventh and eighth land here. At
    // creation Counter stands before Defend, while the level 17 hero below gets it appended behind
    // Defend.
    EXPECT_EQ(namesOf(h->manageList), (Names{"Counter", "Defend"}));
    EXPECT_EQ(namesOf(h->passiveList), (Names{"Strength II", "Vitality II"}));

    // A skill reached while six are active goes to the manage list.
    auto h17 = hero("Marauder", 17);
    EXPECT_EQ(namesOf(h17->manageList), (Names{"Defend"}));
    // The entry at index 17 is the experience from level 17 to 18, so this gain is exactly one
    // level.
    h17->addExperience(game::heroLevelReq[17]);
    EXPECT_EQ(h17->level, 18);
    EXPECT_EQ(namesOf(h17->manageList), (Names{"Defend", "Counter"}));
    EXPECT_EQ(h17->abilityList.size(), 6u);
}

TEST_F(HeroTest, ExperienceAndLevels) {
    struct Case {
        int level;
        int64_t gain;
        int expectedLevel;
        int64_t expectedExp;
    };
    // Each level's price is taken off the gain: 450 - 100 - 300 leaves 50 at level 3, and 50000 -
    // 40000 leaves 10000 at level 29. Level 29 is the cap, so 100000 still gives one level and
    // leaves 60000, and a gain made at the cap sets the experience to 0.
    for (const Case& c : {Case{1, 150, 2, 50}, Case{1, 450, 3, 50}, Case{1, 99, 1, 99},
                          Case{28, 50000, 29, 10000}, Case{28, 100000, 29, 60000}, Case{29, 5, 29, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.gain));
        auto h = hero("Marauder", c.level);
        // Cleared first, because building the hero may already have set it. Even a gain without a
        // level-up has to mark the save.
        g().saveDirty = false;
        h->addExperience(c.gain);
        EXPECT_TRUE(g().saveDirty);
        EXPECT_EQ(h->level, c.expectedLevel);
        EXPECT_EQ(h->exp, c.expectedExp);
    }
    // Left over at the cap until the next gain of any size.
    auto h = hero("Marauder", 28);
    h->addExperience(50000);
    // The first gain leaves 10000 at level 29. This one wipes the rest instead of adding to it.
    h->addExperience(1);
    EXPECT_EQ(h->level, 29);
    EXPECT_EQ(h->exp, 0);
}

TEST_F(HeroTest, ALevelUpGrantsSkillsAndRefillsPoints) {
    auto h = hero("Marauder");
    // Lowered on purpose, so that the refill to the new maximum can be seen.
    h->hp = 1;
    const int maxBefore = h->maxHP;
    // One gain crosses two levels, and the skills of both have to arrive.
    h->addExperience(450);
    EXPECT_EQ(h->level, 3);
    EXPECT_EQ(namesOf(h->abilityList), (Names{"Attack", "Slash", "Defend", "Battle Cry"}));
    EXPECT_EQ(namesOf(h->passiveList), (Names{"Strength", "Vitality"}));
    EXPECT_GT(h->maxHP, maxBefore);
    EXPECT_EQ(h->hp, h->maxHP);
}

TEST_F(HeroTest, PricesOfHiringAndResets) {
    EXPECT_EQ(game::newHeroCost, (std::array<int64_t, 5>{0, 0, 0, 5000, 15000}));
    EXPECT_EQ(game::subclassResetCost, (std::array<int64_t, 3>{2000, 5000, 10000}));
    // The table is indexed by the level being left: entry 1 leads to level 2, entry 28 to the cap
    // of 29.
    EXPECT_EQ(game::heroLevelReq[1], 100);
    EXPECT_EQ(game::heroLevelReq[28], 40000);
}

TEST_F(HeroTest, ItemSkillsAddRaiseLowerAndRemoveFamilies) {
    // Marauder level 7: Slash II from the class.
    auto h = hero("Marauder", 7);
    ASSERT_EQ(h->abilityList[1]->name, "Slash II");

    // A family the hero lacks comes at the item's bonus.
    auto strike = itemWith("Helm", ItemSkill{"Quick Strike", 2, false});
    // Slot 2 is the head. The last argument true makes the hero take on the item's skill, not just
    // wear the item.
    h->addEquipment(2, strike, true);
    EXPECT_EQ(h->abilityList.back()->name, "Quick Strike II");

    // A class family: its class tier plus every item's bonus.
    auto slashA = itemWith("Armor", ItemSkill{"Slash", 1, false});
    h->addEquipment(3, slashA, true);
    // Class tier 2 plus the armor's 1 gives 3. The greaves below add 2 more and bring it to 5.
    EXPECT_EQ(h->abilityList[1]->name, "Slash III");
    auto slashB = itemWith("Greaves", ItemSkill{"Slash", 2, false});
    h->addEquipment(6, slashB, true);
    EXPECT_EQ(h->abilityList[1]->name, "Slash V");

    // Taking one off lowers the family to what is left, and records that tier as the slot's choice.
    h->removeEquipment(6);
    // The replacement has no skill, so the tier must stay at what class and armor give, 2 + 1 = 3.
    h->addEquipment(6, itemWith("Greaves", std::nullopt), true);
    EXPECT_EQ(h->abilityList[1]->name, "Slash III");
    // The key is the slot counted from 1, so 2 belongs to abilityList[1].
    EXPECT_EQ(h->adjustedAbilityList, (std::map<int, std::string>{{2, "Slash III"}}));
    h->removeEquipment(3);
    h->addEquipment(3, itemWith("Armor", std::nullopt), true);
    EXPECT_EQ(h->abilityList[1]->name, "Slash II");

    // A family only an item gave goes with it.
    const size_t before = h->abilityList.size();
    // The class grants no Quick Strike, so nothing is left to lower and the entry leaves the list.
    h->removeEquipment(2);
    EXPECT_EQ(h->abilityList.size(), before - 1);
    EXPECT_FALSE(h->findSkill(ItemSkill{"Quick Strike", 1, false}));
}

TEST_F(HeroTest, TheFirstManagedAbilityFillsTheFreedSlot) {
    auto h = hero("Marauder");
    // Quick Strike takes the fourth active slot, Taunt and Cleave fill the last two, and the two
    // abilities after them go to the manage list.
    h->addEquipment(2, itemWith("Helm", ItemSkill{"Quick Strike", 1, false}), true);
    h->addAbility("Taunt");
    h->addAbility("Cleave");
    h->addAbility("Counter");
    h->addAbility("Battle Cry");
    ASSERT_EQ(namesOf(h->abilityList),
              (Names{"Attack", "Slash", "Defend", "Quick Strike", "Taunt", "Cleave"}));
    ASSERT_EQ(namesOf(h->manageList), (Names{"Counter", "Battle Cry"}));
    h->removeEquipment(2);
    // The later abilities move up to close the gap, and the first managed one joins at the end
    // instead of at the position that was freed.
    EXPECT_EQ(namesOf(h->abilityList), (Names{"Attack", "Slash", "Defend", "Taunt", "Cleave", "Counter"}));
    EXPECT_EQ(namesOf(h->manageList), (Names{"Battle Cry"}));
}

TEST_F(HeroTest, AttackRisesWithItemsAndNeverGoes) {
    auto h = hero("Marauder");
    h->addEquipment(1, itemWith("Sword", ItemSkill{"Attack", 2, false}), true);
    // Every hero in this test set starts with Attack at tier 1, so a bonus of 2 gives tier 3.
    EXPECT_EQ(h->abilityList[0]->name, "Attack III");
    h->removeEquipment(1);
    h->addEquipment(1, itemWith("Sword", std::nullopt), true);
    EXPECT_EQ(h->abilityList[0]->name, "Attack");
    // Taking away a bonus the hero no longer has leaves Attack at tier 1.
    h->removeItemSkill(ItemSkill{"Attack", 2, false});
    EXPECT_EQ(h->abilityList[0]->name, "Attack");
    EXPECT_EQ(h->abilityList.size(), 3u);
}

TEST_F(HeroTest, TiersWithoutRowsAndNamesWithoutRowsAreHandled) {
    auto h = hero("Marauder", 20);
    const int top = game::maxAbilityTier("Slash");
    // The class alone gives Slash III at level 20, so a table with fewer tiers would make the cap
    // check meaningless.
    ASSERT_GE(top, 3);
    // 3 from the class + 5 from the item: held at the highest tier the table has.
    h->addEquipment(2, itemWith("Helm", ItemSkill{"Slash", 5, false}), true);
    // Two limits apply, the highest tier with a row and the general maximum, and the lower one
    // decides.
    EXPECT_EQ(h->abilityList[1]->level, std::min(top, game::MAX_ABILITY_TIER));
    EXPECT_EQ(h->getMaxAbilityLevel(*h->abilityList[1]), std::min(top, game::MAX_ABILITY_TIER));

    // An item skill naming no row is skipped; equipping and removing it changes nothing.
    const Names abilities = namesOf(h->abilityList), managed = namesOf(h->manageList);
    auto odd = itemWith("Gauntlets", ItemSkill{"Juggling", 1, false});
    // The call succeeds because the item itself can be worn, even though its skill is skipped.
    EXPECT_TRUE(h->addEquipment(5, odd, true));
    h->removeEquipment(5);
    EXPECT_EQ(namesOf(h->abilityList), abilities);
    EXPECT_EQ(namesOf(h->manageList), managed);
    // Slots run from 1 to 6, so both neighbours of that range are refused.
    EXPECT_FALSE(h->addEquipment(7, odd, true));
    EXPECT_FALSE(h->addEquipment(0, odd, true));
}

TEST_F(HeroTest, APassiveItemSkillRaisesThePassiveAndTheStats) {
    auto h = hero("Marauder", 3);
    ASSERT_EQ(namesOf(h->passiveList), (Names{"Strength", "Vitality"}));
    const int hp = h->maxHP;
    h->addEquipment(2, itemWith("Helm", ItemSkill{"Vitality", 1, true}), true);
    // The class gives Vitality at tier 1 and the helm adds 1. Taking the helm off brings the
    // passive back to its class tier instead of removing it.
    EXPECT_EQ(h->passiveList[1]->name, "Vitality II");
    EXPECT_GE(h->maxHP, hp);
    h->removeEquipment(2);
    EXPECT_EQ(h->passiveList[1]->name, "Vitality");
}

TEST_F(HeroTest, TheChosenTierStaysWithinItsLimits) {
    struct Case {
        int slot;
        int delta;
        bool taken;
        const char* name; // of slot 2 afterwards
    };
    // Level 7: slot 2 is Slash II, allowed up to II.
    for (const Case& c :
         {Case{2, +1, false, "Slash II"}, Case{2, -1, true, "Slash"}, Case{1, -1, false, "Slash II"},
          Case{3, +1, false, "Slash II"}, Case{9, -1, false, "Slash II"}}) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.delta));
        auto h = hero("Marauder", 7);
        const auto first = h->abilityList[0]->name;
        EXPECT_EQ(h->adjustAbilityLevel(c.slot, c.delta), c.taken);
        EXPECT_EQ(h->abilityList[1]->name, c.name);
        EXPECT_EQ(h->abilityList[0]->name, first);
        // Only an accepted change is recorded. A refused one must leave no entry behind.
        EXPECT_EQ(h->adjustedAbilityList.size(), c.taken ? 1u : 0u);
    }
    auto h = hero("Marauder", 7);
    ASSERT_TRUE(h->adjustAbilityLevel(2, -1));
    EXPECT_FALSE(h->adjustAbilityLevel(2, -1)) << "tier 1 is the floor";
    EXPECT_TRUE(h->adjustAbilityLevel(2, +1));
    EXPECT_EQ(h->adjustedAbilityList.at(2), "Slash II") << "a choice of the top tier is recorded too";
    h->adjustAbilityLevel(2, -1);
    // A reset drops the recorded choice and returns the ability to its highest tier, whereas
    // raising it by hand keeps an entry.
    h->resetAbilityLevel(2);
    EXPECT_EQ(h->abilityList[1]->name, "Slash II");
    EXPECT_TRUE(h->adjustedAbilityList.empty());
}

TEST_F(HeroTest, AReserveAbilitySwapsInAtItsOwnTier) {
    auto h = hero("Marauder", 7);
    ASSERT_GE(h->abilityList.size(), 2u);
    ASSERT_TRUE(h->adjustAbilityLevel(2, -1)); // Slash, chosen below its top tier II
    // The manage list is replaced so that its size and order are known: Slash at position 1 and
    // Defend at position 2.
    h->manageList = {std::make_shared<game::Ability>("Slash"), std::make_shared<game::Ability>("Defend")};
    // Keeping the pointer lets the test show that this same object moves over, not a new ability
    // of equal name.
    const auto reserve = h->manageList[1];
    const std::size_t active = h->abilityList.size(), reserves = h->manageList.size();
    // Both numbers count from 1, so abilityList[1] trades places with manageList[1].
    ASSERT_TRUE(h->swapAbility(2, 2));
    EXPECT_EQ(h->abilityList[1], reserve) << "at its own tier";
    EXPECT_EQ(h->manageList[1]->name, "Slash II") << "the old entry back at its highest tier";
    EXPECT_TRUE(h->adjustedAbilityList.empty()) << "its choice forgotten";
    EXPECT_EQ(h->abilityList.size(), active);
    EXPECT_EQ(h->manageList.size(), reserves);
    // Refused are slot 1, which belongs to Attack, list positions 0 and 3 around the two valid
    // ones, and a slot past the end.
    for (auto [slot, index] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{2, 3}, std::pair{9, 1}})
        EXPECT_FALSE(h->swapAbility(slot, index)) << slot << " " << index;
}

TEST_F(HeroTest, ResettingTheSubclassRebuildsTheLists) {
    auto h = hero("Marauder", 12);
    h->selectSubclass("Stalker");
    // Looks for skills again once the subclass is chosen, so that Ambush and Precision are there
    // to be removed by the reset.
    h->lookForNewSkill();
    ASSERT_TRUE(h->skillSearch("Ambush", false).place);
    ASSERT_TRUE(h->skillSearch("Precision", true).place);
    h->addEquipment(2, itemWith("Helm", ItemSkill{"Slash", 1, false}), true);
    h->addEquipment(3, itemWith("Armor", ItemSkill{"Quick Strike", 2, false}), true);
    h->addEquipment(1, itemWith("Sword", ItemSkill{"Attack", 1, false}), true);
    // Class tier 2 plus the helm's 1. Attack below reaches 2 from its base of 1 and the sword's 1.
    ASSERT_EQ(h->abilityList[1]->name, "Slash III");
    ASSERT_EQ(h->abilityList[0]->name, "Attack II");
    // A recorded choice is needed here, as the reset is expected to empty that record.
    h->adjustAbilityLevel(3, -1);
    g().saveDirty = false;

    h->resetSubclass();
    EXPECT_FALSE(h->subclass);
    EXPECT_EQ(h->subclassResets, 1);
    // Unlike selectSubclass in the next test, the reset itself leaves the mark alone.
    EXPECT_FALSE(g().saveDirty);
    EXPECT_TRUE(h->adjustedAbilityList.empty());
    // Class families at their class tier, item-only families at the item's bonus.
    EXPECT_EQ(h->abilityList[0]->name, "Attack");
    EXPECT_EQ(h->abilityList[1]->name, "Slash II");
    // Quick Strike may end up active or managed, depending on how many abilities are held, so both
    // lists are searched together.
    Names held = namesOf(h->abilityList);
    for (const auto& n : namesOf(h->manageList))
        held.push_back(n);
    EXPECT_NE(std::find(held.begin(), held.end(), "Quick Strike II"), held.end());
    EXPECT_FALSE(h->skillSearch("Ambush", false).place);
    EXPECT_FALSE(h->skillSearch("Precision", true).place);
    EXPECT_TRUE(h->findSkill(ItemSkill{"Defend", 1, false}));
}

TEST_F(HeroTest, AChosenSubclassTeachesItsSkillsAtOnce) {
    // All six active slots are taken at level 20, so what the subclass teaches has to go to the
    // manage list.
    auto h = hero("Stalker", 20);
    const Names active = namesOf(h->abilityList);
    ASSERT_EQ(active.size(), 6u);
    const size_t managed = h->manageList.size();
    g().saveDirty = false;
    h->selectSubclass("Marauder");
    EXPECT_TRUE(g().saveDirty);
    h->lookForNewSkill();
    EXPECT_EQ(namesOf(h->abilityList), active);
    const Names all = namesOf(h->manageList);
    // New abilities are appended, so everything past the old count was learned just now.
    const Names learned(all.begin() + static_cast<std::ptrdiff_t>(managed), all.end());
    // A subclass grants lower tiers than the class itself: a level 20 Marauder has Slash III, but
    // here Slash comes at tier 1.
    EXPECT_EQ(learned, (Names{"Slash", "Battle Cry", "Taunt"}));
    const Names passives = namesOf(h->passiveList);
    // Strength arrives at tier 2 and stands alone. The check below makes sure that tier 1 is not
    // listed beside it.
    EXPECT_NE(std::find(passives.begin(), passives.end(), "Strength II"), passives.end());
    EXPECT_NE(std::find(passives.begin(), passives.end(), "Vitality"), passives.end());
    EXPECT_EQ(std::find(passives.begin(), passives.end(), "Strength"), passives.end());
}

TEST_F(HeroTest, SearchesCompareFamilies) {
    auto h = hero("Marauder", 7);
    // Slash II active, an older tier of the family managed.
    h->manageList.push_back(std::make_shared<game::Ability>("Slash"));
    const auto search = h->skillSearch("Slash III", false);
    ASSERT_FALSE(search.isNew);
    EXPECT_EQ(search.place, (Hero::SkillPlace{Hero::ListKind::Manage, h->manageList.size() - 1}))
        << "the last match wins";
    EXPECT_EQ(h->lookForSkillParent("Slash III", "Ability"), (Hero::SkillPlace{Hero::ListKind::Ability, 1}));
    // Returns only the index, since the caller has already named the list.
    EXPECT_EQ(h->hasParent("Slash", "Ability"), std::optional<size_t>(1));
    EXPECT_EQ(h->lookForSkillParent("Strength II", "Passive"),
              (Hero::SkillPlace{Hero::ListKind::Passive, 0}));
    EXPECT_TRUE(h->skillSearch("Cleave", false).isNew);
    EXPECT_FALSE(h->lookForSkillParent("Cleave", "Ability"));
    // The first entry of the family decides.
    EXPECT_TRUE(h->findSkill(*game::findSkillUnlock("Slash II")));
    EXPECT_FALSE(h->findSkill(*game::findSkillUnlock("Slash III")));
    EXPECT_TRUE(h->findSkill(ItemSkill{"Slash", 1, false}));
    EXPECT_FALSE(h->findSkill(ItemSkill{"Slash", 1, true})) << "no passive of that family";
}

TEST_F(HeroTest, TheHighestTierClassAndSubclassGrant) {
    struct Case {
        const char* heroClass;
        int level;
        const char* subclass; // "" for none
        const char* family;
        bool passive;
        int tier;
    };
    // A Marauder has Slash at tier 2 by level 7 and tier 3 by level 19. As a subclass it grants
    // nothing at level 9, then tier 1 from level 10, still unchanged at 29. A result of 0 means
    // that neither source grants the family, as with Attack, which every hero holds anyway, and
    // with Last Stand through the subclass.
    for (const Case& c :
         {Case{"Marauder", 1, "", "Slash", false, 1}, Case{"Marauder", 7, "", "Slash", false, 2},
          Case{"Marauder", 19, "", "Slash", false, 3}, Case{"Marauder", 29, "", "Attack", false, 0},
          Case{"Marauder", 11, "", "Strength", true, 2}, Case{"Stalker", 9, "Marauder", "Slash", false, 0},
          Case{"Stalker", 10, "Marauder", "Slash", false, 1},
          Case{"Stalker", 29, "Marauder", "Slash", false, 1},
          Case{"Stalker", 20, "Marauder", "Strength", true, 2},
          Case{"Stalker", 29, "Marauder", "Last Stand", false, 0}}) {
        SCOPED_TRACE(std::string(c.heroClass) + " " + std::to_string(c.level) + " " + c.family);
        auto h = hero(c.heroClass, c.level);
        // Set directly, so no skills are learned. The result is to follow from class, subclass and
        // level rather than from the lists held.
        if (*c.subclass) h->subclass = c.subclass;
        EXPECT_EQ(h->findHighestLevelParent(c.family, c.passive), c.tier);
    }
}

TEST_F(HeroTest, WhoMayWearAnItem) {
    struct Case {
        int itemLevel;
        Names equippable;
        bool allowed;
    };
    // Two conditions must both hold for this level 5 hero: the item's level is at most 5, and its
    // list names the class or All. An empty list admits nobody.
    for (const Case& c : {Case{5, {"Marauder"}, true}, Case{5, {"All"}, true}, Case{6, {"Marauder"}, false},
                          Case{1, {"Stalker", "Shaman"}, false}, Case{1, {"Stalker", "Marauder"}, true},
                          Case{1, {}, false}}) {
        auto h = hero("Marauder", 5);
        auto item = itemWith("Sword", std::nullopt);
        item->level = c.itemLevel;
        item->equippable = c.equippable;
        EXPECT_EQ(h->checkItemEquip(*item), c.allowed) << c.itemLevel;
    }
}

// ---- The repair pass on load ------------------------------------------------------------------

Json withLists(Json record, const Names& abilities, const Names& managed) {
    // Both lists are replaced by entries holding nothing but a name, while the rest of the record
    // stays as saved. The record is passed by value, so the caller's copy is untouched.
    record["abilityList"] = Json::array();
    for (const auto& n : abilities)
        record["abilityList"].push_back(Json{{"name", n}});
    record["manageList"] = Json::array();
    for (const auto& n : managed)
        record["manageList"].push_back(Json{{"name", n}});
    return record;
}

TEST_F(HeroTest, ALoweredTierSurvivesALoad) {
    auto h = hero("Marauder", 20);
    // Level 20 allows Slash III. Without the recorded choice, a load could not tell a lowered tier
    // from an outdated one.
    ASSERT_TRUE(h->adjustAbilityLevel(2, -1));
    ASSERT_EQ(h->abilityList[1]->name, "Slash II");
    Hero loaded(h->getSaveData());
    EXPECT_EQ(loaded.abilityList[1]->name, "Slash II");
    EXPECT_EQ(loaded.adjustedAbilityList, (std::map<int, std::string>{{2, "Slash II"}}));
    EXPECT_EQ(loaded.getSaveData(), h->getSaveData());
}

TEST_F(HeroTest, TheRepairPassMendsSavedLists) {
    struct Case {
        const char* what;
        int level;
        Names abilities, managed;
        Names expectedAbilities, expectedManaged;
    };
    // The outcomes follow a few rules. Attack is put in front if missing, and missing class skills
    // are appended. Of a family held twice the later entry stays, even when it is the managed one,
    // which then moves up into the active list. A second Attack goes; where a managed ability is
    // waiting, as Counter is, it takes that very slot instead of joining at the end. Names without
    // a row are dropped.
    const Case cases[] = {
        {"slot 1 not Attack", 1, {"Slash", "Defend"}, {}, {"Attack", "Defend", "Slash"}, {}},
        // The Buckler's Defend comes first, while the equipment is put on.
        {"no abilities at all", 1, {}, {}, {"Attack", "Defend", "Slash"}, {}},
        {"missing class skills",
         3,
         {"Attack", "Defend"},
         {},
         {"Attack", "Defend", "Slash", "Battle Cry"},
         {}},
        {"a family twice", 1, {"Attack", "Slash", "Defend", "Slash"}, {}, {"Attack", "Defend", "Slash"}, {}},
        {"twice across lists",
         1,
         {"Attack", "Slash", "Defend", "Taunt", "Cleave", "Counter"},
         {"Slash", "Battle Cry"},
         {"Attack", "Defend", "Taunt", "Cleave", "Counter", "Slash"},
         {"Battle Cry"}},
        {"Attack elsewhere",
         1,
         {"Attack", "Attack II", "Slash", "Defend"},
         {"Attack"},
         {"Attack", "Slash", "Defend"},
         {}},
        {"Attack elsewhere with a managed one",
         1,
         {"Attack", "Slash", "Attack", "Defend", "Taunt", "Cleave"},
         {"Counter"},
         {"Attack", "Slash", "Counter", "Defend", "Taunt", "Cleave"},
         {}},
        {"names without rows",
         1,
         {"Attack", "Slash", "Flying Kick", "Defend"},
         {"Nope"},
         {"Attack", "Slash", "Defend"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a real save keeps class, level and equipment valid, so only the lists need
        // mending.
        Json record = withLists(hero("Marauder", c.level)->getSaveData(), c.abilities, c.managed);
        Hero loaded(record);
        EXPECT_EQ(namesOf(loaded.abilityList), c.expectedAbilities);
        EXPECT_EQ(namesOf(loaded.manageList), c.expectedManaged);
    }
}

TEST_F(HeroTest, AChoiceForAnotherFamilyIsNotPutOverItsSlot) {
    Json record =
        withLists(hero("Marauder", 12)->getSaveData(),
                  {"Attack", "Slash II", "Battle Cry II", "Taunt", "Defensive Stance", "Defend"}, {});
    // Slot 4 holds Taunt, the choice names Battle Cry.
    record["adjustedAbilityList"] = Json{nullptr, nullptr, nullptr, "Battle Cry"};
    Hero loaded(record);
    EXPECT_EQ(namesOf(loaded.abilityList),
              (Names{"Attack", "Slash II", "Battle Cry II", "Taunt", "Defensive Stance", "Defend"}));
    // Applied by position alone, the choice would put Battle Cry over Taunt and the family would
    // be held twice, so the entry is discarded.
    EXPECT_TRUE(loaded.adjustedAbilityList.empty());
}

TEST_F(HeroTest, ChosenTiersMoveWithTheirAbilities) {
    Json record = withLists(
        hero("Marauder", 12)->getSaveData(),
        {"Attack", "Quick Strike", "Slash II", "Battle Cry II", "Taunt", "Defensive Stance"}, {"Defend"});
    Hero h(record);
    auto strike = itemWith("Helm", ItemSkill{"Quick Strike", 1, false});
    // With false the helm is worn but its skill is not granted. The record already lists Quick
    // Strike, and the check below shows the list unchanged.
    h.addEquipment(2, strike, false);
    ASSERT_EQ(namesOf(h.abilityList),
              (Names{"Attack", "Quick Strike", "Slash II", "Battle Cry II", "Taunt", "Defensive Stance"}));
    // Lowers Battle Cry II in slot 4 to tier 1 and records the choice under key 4.
    ASSERT_TRUE(h.adjustAbilityLevel(4, -1));

    // The equip screens' order: the old item's skill goes, then the next item comes in.
    h.removeEquipment(2);
    h.addEquipment(2, itemWith("Helm", std::nullopt), true);
    const Names expected = {"Attack", "Slash II", "Battle Cry", "Taunt", "Defensive Stance", "Defend"};
    EXPECT_EQ(namesOf(h.abilityList), expected);
    // The key has to move along from 4 to 3. Left at 4 it would point at Taunt and be dropped on
    // the next load, losing the chosen tier.
    EXPECT_EQ(h.adjustedAbilityList, (std::map<int, std::string>{{3, "Battle Cry"}}));
    Hero loaded(h.getSaveData());
    EXPECT_EQ(namesOf(loaded.abilityList), expected);
    EXPECT_TRUE(loaded.manageList.empty());
}

// ---- The record --------------------------------------------------------------------------------

TEST_F(HeroTest, TheRecordKeepsItsFieldOrder) {
    auto h = hero("Marauder");
    const Json record = h->getSaveData();
    // Battle and training fields, the subclass and the quest flag are absent, because this hero
    // has none of them.
    EXPECT_EQ(keysOf(record),
              (Names{"name", "heroID", "level", "exp", "class", "subclassResets", "lastQuest",
                     "adjustedAbilityList", "equipment", "abilityList", "passiveList", "manageList"}));
    EXPECT_EQ(record["equipment"].size(), 6u);
    // With no choices made the field is still written, as an empty array rather than null.
    EXPECT_EQ(record["adjustedAbilityList"], Json::array());
    EXPECT_EQ(record["lastQuest"], (Json{{"region", 1}, {"tier", 1}, {"zone", 1}}));
    Hero loaded(record);
    EXPECT_EQ(loaded.getSaveData(), record);
}

TEST_F(HeroTest, TheRecordSurvivesALoadInTheMiddleOfAQuest) {
    auto h = hero("Stalker", 12);
    h->selectSubclass("Cleric");
    h->lookForNewSkill();
    h->adjustAbilityLevel(2, -1);
    h->lastQuest = {3, 2, 2};
    h->startTraining(Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
    h->onQuest = true;
    // Called before the buff is applied, so the record keeps the unbuffed stats and the buff is
    // not counted twice after a load.
    h->setOrigStats();
    h->applyStatBuff(Json{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 2}});
    // The points are set below their maximum, so a load that refilled them would be noticed.
    h->hp = 40;
    h->mp = 7;
    // This is the id saved with the battle fields, separate from heroID near the top of the
    // record.
    h->id = 2;
    h->turnSpd = 37.5;
    h->focusAvailable = 2;
    const Json record = h->getSaveData();
    EXPECT_EQ(keysOf(record), (Names{"name",
                                     "heroID",
                                     "level",
                                     "exp",
                                     "class",
                                     "subclass",
                                     "subclassResets",
                                     "lastQuest",
                                     "adjustedAbilityList",
                                     "equipment",
                                     "abilityList",
                                     "passiveList",
                                     "manageList",
                                     "training",
                                     "onQuest",
                                     "buffList",
                                     "statusList",
                                     "origStats",
                                     "hp",
                                     "mp",
                                     "id",
                                     "focusAvailable",
                                     "turnSpd",
                                     "dead"}));
    Hero loaded(record);
    EXPECT_EQ(loaded.subclass, std::optional<std::string>("Cleric"));
    EXPECT_TRUE(loaded.onQuest);
    EXPECT_TRUE(loaded.isTraining);
    ASSERT_TRUE(loaded.training);
    // The end time is taken over as saved, so loading does not start the training afresh.
    EXPECT_EQ(loaded.training->trainingCompleteTime, h->training->trainingCompleteTime);
    EXPECT_EQ(loaded.hp, 40);
    EXPECT_EQ(loaded.mp, 7);
    EXPECT_EQ(loaded.id, 2);
    // Current attack has no field in the record and must come out the same from the original stats
    // and the saved buff.
    EXPECT_EQ(loaded.atk, h->atk);
    EXPECT_EQ(loaded.lastQuest, (Hero::LastQuest{3, 2, 2}));
    EXPECT_EQ(loaded.getSaveData(), record);

    // After the quest the flag stays in the record as false; a hero never on one has none.
    loaded.onQuest = false;
    const Json after = loaded.getSaveData();
    EXPECT_EQ(after["onQuest"], false);
    EXPECT_FALSE(after.contains("hp"));
    // The flag has to survive a further load as false, not vanish again.
    EXPECT_EQ(Hero(after).getSaveData()["onQuest"], false);
}

TEST_F(HeroTest, MissingPartsOfARecordTakeTheirDefaults) {
    Json record = hero("Shaman", 4)->getSaveData();
    // Only the region is given, so tier and zone are each filled with 1 instead of the whole entry
    // being discarded.
    record["lastQuest"] = Json{{"region", 5}};
    // Index 2 is the body slot. An entry that is no item is replaced by the class's starting gear,
    // for a Shaman the Robe.
    record["equipment"][2] = "rubbish";
    record.erase("exp");
    Hero loaded(record);
    EXPECT_EQ(loaded.lastQuest, (Hero::LastQuest{5, 1, 1}));
    EXPECT_EQ(loaded.exp, 0);
    ASSERT_TRUE(loaded.equipment[2]);
    EXPECT_EQ(loaded.equipment[2]->subType, "Robe");
    record.erase("lastQuest");
    EXPECT_EQ(Hero(record).lastQuest, (Hero::LastQuest{1, 1, 1}));
}

// ---- Training hooks ----------------------------------------------------------------------------

TEST_F(HeroTest, StartingATrainingSetsItsEndTime) {
    auto h = hero("Marauder");
    g().saveDirty = false;
    h->startTraining(Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
    ASSERT_TRUE(h->training);
    EXPECT_TRUE(h->isTraining);
    EXPECT_TRUE(g().saveDirty);
    EXPECT_EQ(h->training->region, "Kuftal Cave");
    EXPECT_GT(h->training->trainingCompleteTime, w.now());
    EXPECT_FALSE(h->isTrainingComplete());
    // The clock advances in milliseconds while end time and now are in seconds. The extra second
    // is needed because training still runs during the end second itself.
    w.advance(double(h->training->trainingCompleteTime - w.now() + 1) * 1000);
    EXPECT_TRUE(h->isTrainingComplete());
}

TEST_F(HeroTest, TrainingEndsWithItsExperience) {
    auto h = hero("Marauder");
    EXPECT_FALSE(h->isTrainingComplete());
    // Set up by hand instead of through startTraining, so that the experience and the end time are
    // known numbers.
    h->training = std::make_shared<game::Training>(Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
    h->isTraining = true;
    h->training->exp = 150;
    h->training->trainingCompleteTime = w.now() + 10;
    EXPECT_FALSE(h->isTrainingComplete());
    w.advance(10000);
    EXPECT_FALSE(h->isTrainingComplete()) << "the end second itself still runs";
    w.advance(1000);
    EXPECT_TRUE(h->isTrainingComplete());
    std::vector<Json> ended;
    // The handler must be registered before endTraining, or the event would pass unheard.
    w.bus.registerHandler(game::EventBus::HERO_TRAINING_ENDED,
                          [&](const game::BusEvent& e) { ended.push_back(e.data); });
    h->endTraining();
    EXPECT_EQ(ended, (std::vector<Json>{Json{{"heroID", 1}}})) << "the views hear of it";
    EXPECT_FALSE(h->training);
    EXPECT_FALSE(h->isTraining);
    // The training's 150 experience goes the usual way: 100 buys level 2 and 50 remain.
    EXPECT_EQ(h->level, 2);
    EXPECT_EQ(h->exp, 50);
}

} // namespace
