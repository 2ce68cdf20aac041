#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/Ability.h"
#include "game/adventure/CombatTextEntry.h"

namespace game {

class Combatant;
class Consumable;
class Enemy;
class Hero;

// What a battle needs of the quest that owns it. The quest run implements it; tests use a fake.
// endStage may drop the quest's hold on the battle: the battle keeps itself alive until the call
// that led there returns.
class CombatQuest {
public:
    virtual ~CombatQuest() = default;
    virtual int currentStage() const = 0; // currStage
    virtual int stageCount() const = 0;   // stages
    virtual void setAutoBattle(bool on) = 0;
    virtual void addToDeathList(const std::vector<Combatant*>& enemies) = 0;
    virtual void endStage(bool lost = false) = 0;
    virtual void endQuest(bool lost = false) = 0;
};

// What one command did, for the battle screens to play back.
struct ActionRecord {
    int attackerID = 0;
    std::vector<int> defenderIDs;
    // The ability or the consumable used.
    std::variant<std::shared_ptr<Ability>, std::shared_ptr<Consumable>> skill;
    std::vector<CombatTextEntry> attackerText;
    std::vector<std::vector<CombatTextEntry>> defenderText;
    int focusLv = 0;
    bool isItem = false;
};

// One battle of a quest: the speed gauge, one command per turn, deaths and the end of the battle.
// Positions (and so combatant ids, ability slots and backpack positions) are counted from 1.
class Combat : public std::enable_shared_from_this<Combat> {
public:
    struct Params {
        std::vector<std::shared_ptr<Hero>> questHeroes;
        // New enemies, for a new battle.
        std::vector<std::shared_ptr<Enemy>> questEnemies;
        // EnemySaveRecords, for a rebuilt battle.
        std::vector<engine::Json> questEnemyRecords;
        bool newCombat = false;
        CombatQuest* quest = nullptr;
        std::string type = "Normal";
        bool autoBattle = false;
        int turn = 1;     // rebuilt battle only
        int spdIndex = 1; // rebuilt battle only
    };

    // Build through create(): the battle must be owned by a shared_ptr before its first turn starts.
    static std::shared_ptr<Combat> create(const Params& params);
    virtual ~Combat() = default;

    std::vector<std::shared_ptr<Combatant>> combatants;
    int totalHeroes = 0, totalEnemies = 0, totalCombatants = 0;
    int turn = 1;
    int spdIndex = 1;
    CombatQuest* quest = nullptr;
    std::string type = "Normal";
    int skillID = 1;
    int itemID = 1;
    bool skillSelected = true;
    bool itemSelected = false;
    bool autoBattle = false;

    int getTurn() const { return turn; }
    Combatant* getTurnChar() const;
    // nullptr for a position outside the battle.
    Combatant* getCharacter(int id) const;
    const std::vector<std::shared_ptr<Combatant>>& getCombatants() const { return combatants; }
    std::vector<Combatant*> getHeroes() const;
    std::vector<Combatant*> getEnemies() const;
    std::vector<Combatant*> getLivingEnemies() const;
    int getHeroNum() const { return totalHeroes; }
    int getCharNum() const { return totalCombatants; }

    struct Sides {
        std::vector<Combatant*> heroArray;
        std::vector<Combatant*> enemyArray;
    };
    Sides sortCombatants() const;

    // Refused (false, nothing changed) for a slot the actor does not have.
    bool selectSkill(int id);
    // Refused (false, nothing changed) for a backpack position that holds nothing.
    bool selectItem(int id);
    void useFocus();
    void resetFocus();

    // The pending command on that target; none when refused ("It's not your turn" for a dead or
    // unknown target or an enemy's turn).
    std::optional<ActionRecord> combatantSelect(int targetID);
    // The actor's turn played by the AI.
    std::optional<ActionRecord> aiDecision();
    // Previews; false when the slot, the position or the target is unknown.
    bool getActionResult(int targetID, int abilityID);
    bool getItemResult(int targetID, int itemID);

    // Ends the actor's turn and starts the next; false when that ended the battle (nothing more may be
    // asked of it then).
    bool endTurn();
    bool checkHeroLoss() const;
    bool checkEndStage() const;
    bool checkEndQuest() const;
    // True once the quest was told the battle ended.
    bool isOver() const { return _over; }
    void turnAuto();

    // {turn, type, spdIndex, questEnemies}
    engine::Json getSaveData() const;

protected:
    explicit Combat(const Params& params);

private:
    bool _over = false;
    // The implementation adds its steps here: initializeHeroes, initializeEnemies, startStage,
    // resetSpeed, calcRealSpeed, checkSpeed, checkTurn, startTurn, checkBuffs, checkStatuses,
    // useSkill, getJankyAOECheck, getTargetIDs, getAOEcombatants, useItem, checkDeath, setDead,
    // isQuestOver.
};

} // namespace game
