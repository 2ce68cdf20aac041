#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "game/adventure/CombatTextEntry.h"

namespace game {

class Combatant;

// The predicted results of a pending action over a combatant, from its current combatText.
class ActionPreview : public engine::Group {
public:
    static constexpr float SIZE = 44;
    static constexpr float SMALL_SIZE = 36;
    static std::shared_ptr<ActionPreview> create(const Combatant& combatant, float x, float y,
                                                 engine::Group* group);
    // The arrow and the duration of one buff entry, for a text of width len centred at (x, y).
    static engine::GroupPtr drawBuffArrows(float x, float y, float len, const CombatTextEntry& entry,
                                           engine::Group* group);
    // What a line reads: "~" and the amount for damage, else the entry's text.
    static std::string lineText(const CombatTextEntry& entry);
    void clear();
};

using ActionPreviewPtr = std::shared_ptr<ActionPreview>;

} // namespace game
