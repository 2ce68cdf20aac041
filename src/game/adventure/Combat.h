#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/AI.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Buff.h"
#include "game/adventure/CombatTextEntry.h"
#include "game/base/Utilities.h"

namespace game {

class Combatant;
class Consumable;
class Enemy;
class Inventory;

// What a battle needs of the quest that owns it. The quest run implements it; tests use a fake.
// endStage may drop the quest's hold on the battle: the battle keeps itself alive until the call
// that led there returns. After endQuest(true) the battle never calls the quest again.
class CombatQuest {
public:
    virtual ~CombatQuest() = default;
    virtual int currentStage() const = 0; // currStage
    virtual int stageCount() const = 0;   // stages
    virtual void setAutoBattle(bool on) = 0;
    virtual void addToDeathList(const std::vector<Combatant*>& enemies) = 0;
    virtual void endStage(bool lost = false) = 0;
    virtual void endQuest(bool lost = false) = 0;
    // Where the battle's items come from when it was given no backpack: the player of the quest's
    // world; none without one.
    virtual Inventory* questBackpack() const { return nullptr; }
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
//
// Between calls a running battle rests with the actor's turn started and a command awaited. Every
// command finishes inside its call: the outcome applied, deaths marked, and either the quest told
// that the battle ended or the next actor's turn started (whose ticks may end the battle in turn).
class Combat : public std::enable_shared_from_this<Combat> {
public:
    struct Params {
        // The quest's heroes in team order (any combatants, for tests).
        std::vector<std::shared_ptr<Combatant>> questHeroes;
        // New enemies, for a new battle (any combatants, for tests).
        std::vector<std::shared_ptr<Combatant>> questEnemies;
        // EnemySaveRecords, for a rebuilt battle.
        std::vector<engine::Json> questEnemyRecords;
        bool newCombat = false;
        CombatQuest* quest = nullptr;
        std::string type = "Normal"; // empty reads as "Normal"
        bool autoBattle = false;     // a rebuilt battle always starts with it off
        int turn = 1;                // rebuilt battle only
        int spdIndex = 1;            // rebuilt battle only
        // Where items come from; the quest's backpack when none is given.
        Inventory* backpack = nullptr;
    };

    // Build through create(): the battle must be owned by a shared_ptr before its first turn starts.
    // A new battle can end while it is built (a killing tick on the first actor); it then comes back
    // finished (isOver()), the quest already told.
    // Throws UnknownEnemyError for an EnemySaveRecord naming no enemy of the table.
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
    // The buffs of the combatant at that position; nullptr for a position outside the battle.
    const std::vector<Buff>* getBuffs(int id) const;

    struct Sides {
        std::vector<Combatant*> heroArray;
        std::vector<Combatant*> enemyArray;
    };
    // The living heroes and the living enemies, each in position order.
    Sides sortCombatants() const;

    // Refused (false, nothing changed) for a slot the actor does not have.
    bool selectSkill(int id);
    // Refused (false, nothing changed) for a backpack position that holds nothing.
    bool selectItem(int id);
    void useFocus();
    void resetFocus();

    // The pending command on that target; none when refused ("It's not your turn" for a dead or
    // unknown target or an enemy's turn; a warning for a pending slot or item that does not exist).
    std::optional<ActionRecord> combatantSelect(int targetID);
    // The actor's turn played by the AI; none when the AI names no usable slot or target.
    std::optional<ActionRecord> aiDecision();
    // Previews; false when the slot, the position or the target is unknown.
    bool getActionResult(int targetID, int abilityID);
    bool getItemResult(int targetID, int itemID);

    // Ends the actor's turn and starts the next; false when that ended the battle (nothing more may be
    // asked of it then) or it was over already.
    bool endTurn();
    // False for a battle without heroes (or without enemies): an empty side has not fallen.
    bool checkHeroLoss() const;
    bool checkEndStage() const;
    bool checkEndQuest() const;
    // True once the quest was told the battle ended.
    bool isOver() const { return _over; }
    void turnAuto();

    // {turn, type, spdIndex, questEnemies}
    engine::Json getSaveData() const;

    // The gauge's gain of that combatant in one step: its spd mapped from 0..50 + 15 x level onto
    // 0.5..5, unclamped.
    static double calcRealSpeed(const Combatant& combatant);

protected:
    explicit Combat(const Params& params);

    // Builds a battle of a subclass the way create() builds one.
    template <class T> static std::shared_ptr<T> createAs(const Params& params) {
        std::shared_ptr<T> combat(new T(params));
        combat->begin(params);
        return combat;
    }

    // Action resolution of one use of move, written into the participants' results. Tests replace it
    // to script outcomes.
    virtual void resolveAction(const Ability& move, Combatant& attacker,
                               const std::vector<Combatant*>& defenders, bool isPreview);
    // The actor's AI choice. Tests replace it to watch what the AI is given.
    virtual AIDecision decide(Combatant& actor, const std::vector<Combatant*>& enemies,
                              const std::vector<Combatant*>& allies, const AIContext& context);

private:
    bool _over = false;
    bool _lost = false;
    Inventory* _backpack = nullptr;

    void begin(const Params& params);
    Inventory* backpack() const;
    std::shared_ptr<Consumable> backpackItem(int id) const;
    bool bothSidesLive() const;

    // Construction.
    void initializeHeroes(const std::vector<std::shared_ptr<Combatant>>& questHeroes, bool isNew);
    void initializeEnemies(const Params& params);

    // The gauge. Steps that can reach the end of the battle return true when it is over.
    bool startStage();
    void resetSpeed();
    bool checkSpeed();
    void checkTurn();

    // Turn start and end. checkStatuses returns true when a killing tick handed the flow to the
    // end-of-action check (the caller then stops).
    bool startTurn();
    bool finishTurn();
    void checkBuffs(const std::string& trigger);
    bool checkStatuses(const std::string& trigger);

    // Commands.
    std::optional<ActionRecord> useSkill(int abilityID, int targetID);
    static bool getJankyAOECheck(const Ability& move);
    std::vector<int> getTargetIDs(const Ability& move, int targetID) const;
    std::vector<int> getAOEcombatants(const std::string& target) const;
    std::optional<ActionRecord> useItem(int itemID, int targetID);
    static void fillItemResults(const Consumable& item, Combatant& target);

    // Deaths and the end of the battle.
    bool checkDeath(const std::vector<int>& positions);
    void setDead(Combatant& combatant);
    bool isQuestOver();
};

} // namespace game
