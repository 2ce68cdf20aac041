#include "game/adventure/Ability.h"

#include "engine/system/Error.h"

namespace game {

Ability::Ability(const engine::Json& record) : Ability(record.value("name", std::string())) {}

Ability::Ability(const std::string& name) : Skill(name) {
    skillType = "Ability";
    const AbilityRow* row = findAbility(name);
    // A name without a row would leave the battle code reading nothing: stop in a way callers can catch.
    if (row == nullptr) throw engine::Error("No data for ability named " + name);
    level = row->level;
    parent = row->parent;
    desc1 = row->desc1;
    desc2 = row->desc2;
    target = row->target;
    mana = row->mana;
    turnMeter = row->turnMeter;
    moveAnim = row->moveAnim;
    aoe = row->aoe;
    image = getImage();
    if (!row->targetAnim.empty()) targetAnim = row->targetAnim;
    if (!row->selfAnim.empty()) selfAnim = row->selfAnim;
    if (!row->check.empty() && row->check != "false") check = row->check;
    // Json values copy by value, so the battle code may change these without touching the table.
    if (!row->targetEffects.empty()) targetEffects = row->targetEffects;
    if (!row->selfEffects.empty()) selfEffects = row->selfEffects;
}

} // namespace game
