/*
 * Builds a passive skill from its table row; the record form reads only the name, so level,
 * parent, effect and stats follow the table, not the record.
 */
#include "game/adventure/Passive.h"

#include "engine/system/Error.h"

namespace game {

Passive::Passive(const engine::Json& record) : Passive(record.value("name", std::string())) {}

Passive::Passive(const std::string& name) : Skill(name) {
    skillType = "Passive";
    const PassiveRow* row = findPassive(name);
    if (row == nullptr) throw engine::Error("No data for passive named " + name);
    level = row->level;
    parent = row->parent;
    image = getImage();
    trigger = row->trigger;
    effect = row->effect;
    _stats = &row->stats;
}

} // namespace game
