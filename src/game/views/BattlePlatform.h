/*
 * Declares the platform group, whose animation methods change its alpha and whose update methods
 * rewrite the numbers and meter from a battle's current values. The colours and meter widths are
 * shared constants.
 */
#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

class Combatant;

// The platform under a figure, with its hit and mana numbers and its turn meter.
class BattlePlatform : public engine::Group {
public:
    static constexpr float SCALE = 1.25f;
    // The meter's width once turnSpd reaches 100, and also its upper limit.
    static constexpr float METER_FULL = 38;
    static constexpr float METER_ACTOR = 36;
    static constexpr engine::Color HP_COLOR{215 / 255.f, 57 / 255.f, 57 / 255.f, 1};
    static constexpr engine::Color MP_COLOR{57 / 255.f, 91 / 255.f, 215 / 255.f, 1};
    static constexpr engine::Color TURN_COLOR{247 / 255.f, 174 / 255.f, 33 / 255.f, 1};

    static std::shared_ptr<BattlePlatform> create(const Combatant& combatant, float x, float y,
                                                  engine::Group* group);

    void startAnim();
    void introAnim();
    void outroAnim();
    void updateTurnMeter(int turn);
    void updateHp(int hp, int mp);
    void setHpColor(bool isPoisoned);
    void shadow();
    void removeShadow();
    void setCurrentTurn();
    void resetCurrentTurn();
    void fadeDeath();
    void clear();

    // Not owned; read again at every meter update.
    const Combatant* combatant = nullptr;
    // Matched against the turn passed to updateTurnMeter; 0 when the combatant has no id.
    int id = 0;
    engine::RectPtr numberBox, meterTrack;
    engine::TextPtr hpText, mpText;
    engine::ImagePtr meter, platform;

private:
    // Kept apart so that ending a turn brings back the shade set before or during it.
    bool _shaded = false, _current = false;
    void tintPlatform();
};

using BattlePlatformPtr = std::shared_ptr<BattlePlatform>;

} // namespace game
