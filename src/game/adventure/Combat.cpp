#include "game/adventure/Combat.h"

#include "game/adventure/Combatant.h"
#include "game/adventure/Enemy.h"
#include "game/adventure/Hero.h"

namespace game {

std::shared_ptr<Combat> Combat::create(const Params& params) {
    return std::shared_ptr<Combat>(new Combat(params));
}

Combat::Combat(const Params& params) : quest(params.quest), type(params.type), autoBattle(params.autoBattle) {}

Combatant* Combat::getTurnChar() const { return getCharacter(turn); }
Combatant* Combat::getCharacter(int id) const {
    return id >= 1 && id <= int(combatants.size()) ? combatants[id - 1].get() : nullptr;
}
std::vector<Combatant*> Combat::getHeroes() const { return {}; }
std::vector<Combatant*> Combat::getEnemies() const { return {}; }
std::vector<Combatant*> Combat::getLivingEnemies() const { return {}; }
Combat::Sides Combat::sortCombatants() const { return {}; }
bool Combat::selectSkill(int) { return false; }
bool Combat::selectItem(int) { return false; }
void Combat::useFocus() {}
void Combat::resetFocus() {}
std::optional<ActionRecord> Combat::combatantSelect(int) { return std::nullopt; }
std::optional<ActionRecord> Combat::aiDecision() { return std::nullopt; }
bool Combat::getActionResult(int, int) { return false; }
bool Combat::getItemResult(int, int) { return false; }
bool Combat::endTurn() { return false; }
bool Combat::checkHeroLoss() const { return false; }
bool Combat::checkEndStage() const { return false; }
bool Combat::checkEndQuest() const { return false; }
void Combat::turnAuto() {}
engine::Json Combat::getSaveData() const { return engine::Json::object(); }

} // namespace game
