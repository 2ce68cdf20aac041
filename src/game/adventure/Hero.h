#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Passive.h"
#include "game/adventure/Training.h"
#include "game/content/HeroClassData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Equipment.h"

namespace game {

struct World;

// heroLevelReq[L] is the experience that takes a hero from level L to L + 1 (entry 0 is never read).
inline constexpr std::array<int64_t, 31> heroLevelReq{0,     100,   300,   400,   500,   700,   800,    1000,
                                                      1100,  1500,  4000,  4500,  5000,  5500,  6000,   6500,
                                                      12000, 12500, 13000, 13500, 14000, 14500, 15000,  30000,
                                                      32000, 34000, 36000, 38000, 40000, 50000, 9999999};
// The gold price of the next hero, indexed by the roster size: the first three are free.
inline constexpr std::array<int64_t, 5> newHeroCost{0, 0, 0, 5000, 15000};
// The gold price of a subclass reset, indexed by min(subclassResets, 2).
inline constexpr std::array<int64_t, 3> subclassResetCost{2000, 5000, 10000};

// An adventurer of the roster: class and subclass, level, six equipment slots, the skill lists and
// the tiers that class levels, items and the player's choices give them, training, and its record.
// Active slots and equipment slots are counted from 1 in the operations below, as the screens count
// them; abilityList[0] is slot 1, which always holds the Attack family.
class Hero : public Combatant {
public:
    static constexpr int MAX_ACTIVE = 6;
    static constexpr int SLOT_COUNT = 6;
    static constexpr const char* ATTACK = "Attack";

    struct LastQuest {
        int region = 1;
        int tier = 1;
        int zone = 1;
        bool operator==(const LastQuest&) const = default;
    };

    // Where a skill was found: the list and the position in it (from 0).
    enum class ListKind { Ability, Manage, Passive };
    struct SkillPlace {
        ListKind list = ListKind::Ability;
        std::size_t id = 0;
        bool operator==(const SkillPlace&) const = default;
    };
    struct SkillSearch {
        bool isNew = true;
        std::optional<SkillPlace> place; // none when isNew
    };

    // A new level-1 Marauder.
    Hero();
    // {id, name, class} from hiring, or a HeroSaveRecord; the hero belongs to the world given (its
    // heroID, when the record has none, is the world's roster size + 1, else 1).
    explicit Hero(const engine::Json& params, World* world = nullptr);
    ~Hero() override;
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // heroID (Character) is the roster index, always set: the world's roster size + 1 when not given.
    std::optional<std::string> subclass;
    int subclassResets = 0;
    int64_t exp = 0;
    std::array<EquipmentPtr, SLOT_COUNT> equipment;
    std::vector<std::shared_ptr<Ability>> manageList;
    // Active slot (2 to 6) -> the abilityData row the player chose below the top tier.
    std::map<int, std::string> adjustedAbilityList;
    TrainingPtr training;
    bool isTraining = false;
    LastQuest lastQuest;
    bool newSkill = false;

    double luck = 0;
    double hpPct = 0, mpPct = 0, atkPct = 0, matkPct = 0, spdPct = 0, defPct = 0, mdefPct = 0;
    double hpPlv = 0, mpPlv = 0, atkPlv = 0, matkPlv = 0, spdPlv = 0, defPlv = 0, mdefPlv = 0;

    // ---- Stats ----
    void determineStats();

    // ---- Skill lists ----
    // The class rows of that kind ("Ability" or "Passive") reached by the level, by lvReq rising
    // (rows of one lvReq in table order), then the subclass rows reached by subLvReq, in table order.
    std::vector<const SkillUnlockRow*> getDefaultAbilities(const std::string& kind) const;
    // To abilityList while it has fewer than six entries, else to manageList. False (with a warning)
    // for a name without a row.
    bool addAbility(const std::string& name);
    bool addAbility(std::shared_ptr<Ability> ability);
    bool addPassive(const std::string& name);
    // family + the suffix of that tier (1 to 6); empty beyond.
    static std::string getNextAbility(const std::string& family, int level = 1);

    int getMaxAbilityLevel(const Ability& ability, bool isDowngrade = false, int levelBonus = 0) const;
    int getMaxPassiveLevel(const Passive& passive, bool isDowngrade = false, int levelBonus = 0) const;
    int getAttackLevel(bool isDowngrade = false, int levelBonus = 0) const;

    // True when the hero holds the family at a tier at least that of the named row.
    bool findSkill(const ItemSkill& itemSkill) const;
    bool findSkill(const SkillUnlockRow& row) const;
    SkillSearch skillSearch(const std::string& name, bool isPassive) const;
    std::optional<SkillPlace> lookForSkillParent(const std::string& name, const std::string& kind) const;
    int findHighestLevelParent(const std::string& family, bool isPassive) const;
    std::optional<std::size_t> hasParent(const std::string& name, const std::string& kind) const;

    void addItemSkill(const ItemSkill& itemSkill);
    void removeItemSkill(const ItemSkill& itemSkill);
    // Re-tiers the family's entry (searched again); a bonus of 0 or less counts as a downgrade.
    void upgradeAbility(std::size_t index, bool isPassive, int levelBonus, const std::string& family);
    void downgradeAdjustedLevel(int slot, const std::string& family, bool isPassive, int levelBonus);

    // Moves the tier of active slot 2 to 6 by delta within 1 and the allowed top; false when refused.
    bool adjustAbilityLevel(int slot, int delta);
    void resetAbilityLevel(int slot);
    // Active slot 2 to 6 and reserve entry 1 to manageList.size() change places; the active one goes
    // back to its highest tier first and its chosen tier is forgotten. False when either is out of range.
    bool swapAbility(int slot, int manageIndex);

    void lookForNewSkill();
    // False (with a warning) when the row's skill cannot be built.
    bool addSkill(const SkillUnlockRow& row);
    void lookForMissingAbilities();

    void selectSubclass(const std::string& heroClass);
    void resetSubclass();

    // ---- Progression ----
    void addExperience(int64_t amount);

    // ---- Equipment ----
    // Slot 1 to 6; refused (false) for another slot or no item.
    bool addEquipment(int slot, EquipmentPtr item, bool addSkill);
    void removeEquipment(int slot);
    bool checkItemEquip(const Equipment& item) const;
    EquipmentPtr getItemByType(const std::string& kind) const;

    // ---- Training ----
    void startTraining(const engine::Json& ground);
    bool isTrainingComplete() const;
    // Gives the training's experience and announces HERO_TRAINING_ENDED {heroID} on the world's bus.
    void endTraining();

    // ---- Record ----
    engine::Json getSaveData() const override;

private:
    void createAbilites(const engine::Json& params);
    void createPassives(const engine::Json& params);
    void createManageList(const engine::Json& params);
    void createEquipment(const engine::Json& params);
    void createTraining(const engine::Json& params);
    void createLastQuest(const engine::Json& params);
    void createAdjustedAbilityList(const engine::Json& params);
    void fixAbilityBugs();

    std::vector<std::shared_ptr<Ability>>& listOf(ListKind kind);
    const std::vector<std::shared_ptr<Ability>>& listOf(ListKind kind) const;
    // The summed level bonus of the equipped items whose item skill names the family.
    int itemBonus(const std::string& family, bool isPassive) const;
    // The name a tier of a family is held under: a tier the table lacks is held at its highest one.
    static std::string heldName(const std::string& family, bool isPassive, int tier);
    // The top tier of an ability entry: the Attack family has its own rule.
    int abilityTier(const Ability& ability, bool isDowngrade, int levelBonus) const;
    // Active slot removal that keeps the chosen tiers with their abilities.
    void removeActive(std::size_t index);
    void refillActive();
    void markDirty() const;

    // The record carried onQuest once: "false after a quest" is kept apart from "never on one".
    mutable bool _questKnown = false;
};

using HeroPtr = std::shared_ptr<Hero>;

} // namespace game
