#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/AI.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Buff.h"
#include "game/adventure/CombatResults.h"
#include "game/adventure/CombatTextEntry.h"
#include "game/adventure/Passive.h"
#include "game/adventure/Status.h"

namespace game {

// Everything that fights in a battle: its stats, its buffs and statuses, the outcome of the action
// being resolved, the result texts for the screens, and the battle fields of its save record.
// Positions in buffList and statusList are counted from 0.
class Combatant : public AI {
public:
    // The five stats that buffs change, without buffs.
    struct Stats {
        int atk = 0;
        int matk = 0;
        int spd = 0;
        int def = 0;
        int mdef = 0;
        bool operator==(const Stats&) const = default;
        // The value of a stat key; none for any other key.
        std::optional<int> get(const std::string& stat) const;
    };

    Combatant() = default;
    explicit Combatant(const engine::Json& params);

    // ---- Battle state ----
    std::vector<Buff> buffList;     // at most one per stat
    std::vector<Status> statusList; // at most one per name
    CombatResults results;
    std::vector<CombatTextEntry> combatText;
    int focusLv = 0;
    int focusAvailable = 1;
    double turnSpd = 0;
    bool dead = false;
    bool onQuest = false;

    // ---- Supplied by Hero and Enemy ----
    // The figure's sprite sheet, its side in content units and its offset from the figure's origin
    // in fractions of the content width and height.
    std::string sheet;
    double size = 170, xPad = 0, yPad = 0;
    int level = 1;
    int hp = 0, maxHP = 0, mp = 0, maxMP = 0;
    int atk = 0, matk = 0, spd = 0, def = 0, mdef = 0;
    // Unset until setOrigStats (or a restored battle) fixes the unbuffed stats.
    std::optional<Stats> origStats;
    double crit = 0, critDmg = 0, evade = 0, deflect = 0, resist = 0;
    double amrPen = 1, magPen = 1, healPotency = 1;
    std::vector<std::shared_ptr<Ability>> abilityList;
    std::vector<std::shared_ptr<Passive>> passiveList;

    // The base record is empty; Hero and Enemy return their save records.
    virtual engine::Json getSaveData() const;

    // When params.onQuest is true: restores origStats, hp, mp, id, focusAvailable, turnSpd and dead,
    // then re-applies the saved buffs and statuses.
    void createQuestVars(const engine::Json& params);
    void createBuffs(const engine::Json& params);
    void createStatus(const engine::Json& params);

    // Per-turn work of the status at that position (Poison, Bleed, Mend, Refresh); nothing for none.
    void statusTick(std::size_t index);
    // One use of a status that fired: one off its duration, removed at 0 or at once without one.
    void statusProc(std::size_t index);

    // A fresh results record and no result text.
    void resetCombatInfo();
    void removeMana(int amount);
    // A negative amount takes mana away; mp stays within 0 and maxMP.
    void restoreMana(int amount);

    // Statuses, then buffs, then damage, then heals; the record is left for the caller to reset.
    void applyEffects();
    // A status entry or a StatusRecord; "Cleanse" removes the negative effects and is never held.
    void applyStatusEffect(const engine::Json& entry);
    // A buff entry or a BuffRecord; merges into a held buff of the same stat.
    void applyStatBuff(const engine::Json& entry);
    void applyDamage(const engine::Json& entry);
    void applyHeal(const engine::Json& entry);

    // Appends the lines of the current results (defence words, heals, statuses, buffs, damage) to
    // combatText and returns it.
    const std::vector<CombatTextEntry>& getEffectText(bool isPreview = false);
    void getDefendText();
    void getHealText(const engine::Json& entry, bool isPreview = false);
    void getStatusText(const engine::Json& entry, bool isPreview = false);
    void getBuffText(const engine::Json& entry, bool isPreview = false);
    void getDamageText(const engine::Json& entry, bool isPreview = false);

    void setOrigStats() override;
    void resetStats();
    // The unbuffed stats: origStats, or the current stats when none were fixed yet.
    Stats unbuffedStats() const;
    // The five stats as they stand now, buffs included.
    Stats currentStats() const;

    // Positions may come in any order; each named position is removed once, from the highest down.
    void removeBuffs(std::vector<std::size_t> indices);
    void removeStatuses(std::vector<std::size_t> indices);
    // Buffs below tier 0 and the statuses "Poison", "Bleed", "Stun" and "Silence".
    void removeNegativeEffects();
    // Empties both lists and puts the stats back. Nothing calls it.
    void applyCleanse();

    bool checkForStatus(const std::string& statusName) const;
    std::optional<std::size_t> findStatus(const std::string& statusName) const;

    // The stat of that key ("atk", "matk", "spd", "def", "mdef"); nullptr for any other key.
    int* statByKey(const std::string& stat);

protected:
    // The battle fields of a save record, in their order: buffList, statusList, origStats, hp, mp,
    // [id], focusAvailable, turnSpd, dead.
    void writeBattleFields(engine::Json& record, bool withId) const;
};

} // namespace game
