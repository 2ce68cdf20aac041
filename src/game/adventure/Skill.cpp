#include "game/adventure/Skill.h"

#include "game/content/AbilityData.h"
#include "game/content/PassiveData.h"

namespace game {

Skill::Skill(std::string name) : name(std::move(name)) {}

std::string Skill::getImage() const {
    return "Skills/Icons/" + parent + "_128.png";
}

std::string Skill::getNewName(int newLevel) const {
    if (newLevel < 1 || newLevel > 5) return parent;
    return parent + tierSuffix(newLevel);
}

std::optional<std::string> Skill::getNumeral(int level) {
    static const char* LABELS[] = {"I", " II", " III", " IV", " V", " VI", " VII"};
    if (level < 1 || level > 7) return std::nullopt;
    return std::string(LABELS[level - 1]);
}

engine::Json Skill::getSaveData() const {
    return engine::Json{{"name", name}};
}

std::pair<std::string, std::string> Skill::descLines() const {
    if (const AbilityRow* row = findAbility(name)) return {row->desc1, row->desc2};
    if (const PassiveRow* row = findPassive(name)) return {row->desc1, row->desc2};
    return {};
}

} // namespace game
