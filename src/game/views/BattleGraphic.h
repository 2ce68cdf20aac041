#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextObject.h"
#include "game/views/TouchHandler.h"

namespace game {

class Combatant;

// A combatant's figure on the battlefield: the sprite standing on the origin, an invisible touch
// box that still takes touches, an enemy's level tag and the status icons.
class BattleGraphic : public engine::Group {
public:
    static constexpr float TOUCH_W = 0.2f;  // of the width
    static constexpr float TOUCH_H = 0.38f; // of the height
    static constexpr float TOUCH_RISE = 0.18f;

    // Inserted into group at (x, y); the handler, when given, listens on the touch box.
    static std::shared_ptr<BattleGraphic> create(const Combatant& combatant, float x, float y,
                                                 engine::Group* group, int id,
                                                 TouchHandler onEvent = nullptr);

    int id = 0;
    std::string name, type, className;
    float charSize = 0;
    std::map<std::string, engine::DisplayObjectPtr> statusGraphics;
    engine::SpritePtr character;
    engine::RectPtr touchRect;
    engine::RectPtr lvModal;
    engine::TextPtr lvText;
    bool dead = false, deathFade = false;
    float startX = 0, startY = 0;
    float xReal = 0, yReal = 0;

    void startAnim();
    void introAnim();
    void outroAnim();
    void disable() { setEnable(false); }
    void enable() { setEnable(true); }
    void setEnable(bool flag);
    bool isEnabled() const;
    void hideLevel();
    void shadow();
    void removeShadow();
    bool statusCheck(const std::string& name) const;
    void addStatusGraphic(const std::string& name);
    void removeStatusGraphic(const std::string& name);
    void fadeDeath();
    // Removes every child, the last first; the emptied group stays.
    void clear();
    // A frame of the sheet ("Idle", "Attack", "Recoil", "Skill"), kept at the figure's size.
    void showFrame(const std::string& sequence);

private:
    float _spriteX = 0, _spriteY = 0;
};

using BattleGraphicPtr = std::shared_ptr<BattleGraphic>;

} // namespace game
