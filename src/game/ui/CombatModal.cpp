/*
 * Adds a dark band behind the group's other content and tweens it open.
 */
#include "game/ui/CombatModal.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float BAND_W = 1.2f * W_;
constexpr float BAND_H = 0.5f * H_;
constexpr float BAND_Y = 0.55f * H_;
constexpr float BAND_ALPHA = 0.8f;
} // namespace

std::shared_ptr<CombatModal> CombatModal::create(engine::Group* group) {
    auto c = std::make_shared<CombatModal>();
    c->group = engine::display::newGroup(group);
    return c;
}

void CombatModal::combatModal(double time) {
    band = engine::display::newRect(group.get(), 0.5f * W_, BAND_Y, BAND_W, BAND_H);
    // The fill's alpha and the object's alpha multiply, so the band ends at 0.5 * 0.8 = 0.4
    // opacity.
    band->setFillColor(0, 0, 0, 0.5f);
    // Keeps the band from covering what the group already holds.
    band->toBack();
    band->yScale = 0.001f;
    tween(band, {.alpha = BAND_ALPHA, .yScale = 1.f, .time = time});
}

} // namespace game
