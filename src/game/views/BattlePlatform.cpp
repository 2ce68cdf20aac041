/*
 * Builds the platform with its hit and mana numbers and turn meter, then keeps them current during
 * a battle. The group starts transparent and is shown by startAnim or introAnim. updateTurnMeter
 * reads the combatant through a kept pointer, whereas updateHp shows the numbers its caller
 * passes. The platform's tint is worked out anew from two flags each time one of them is set.
 */
#include "game/views/BattlePlatform.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "game/adventure/Combatant.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float BOX_W = 100, BOX_H = 24, BOX_Y = 62, BOX_RADIUS = 10;
constexpr float NUMBER_SIZE = 26, NUMBER_X = 30;
constexpr float TRACK_W = 100, TRACK_H = 11, TRACK_Y = 80;
constexpr float METER_H = 7;
constexpr float PLATFORM_SIDE = 256;
constexpr float GREY = 0.5f;
} // namespace

std::shared_ptr<BattlePlatform> BattlePlatform::create(const Combatant& c, float x, float y,
                                                       engine::Group* group) {
    namespace d = engine::display;
    auto p = std::make_shared<BattlePlatform>();
    d::insert(group, p);
    // Only the address is kept, so the combatant must outlive each later updateTurnMeter call.
    p->combatant = &c;
    p->id = c.id.value_or(0);
    p->x = x, p->y = y;
    p->alpha = 0;
    p->xScale = p->yScale = SCALE;
    p->platform = d::newImageRect(p.get(), "UI/Platform.png", PLATFORM_SIDE, PLATFORM_SIDE);
    p->numberBox = d::newRoundedRect(p.get(), 0, BOX_Y, BOX_W, BOX_H, BOX_RADIUS);
    p->numberBox->setFillColor(0, 0, 0, 0.5f);
    p->hpText =
        d::newBitmapText(p.get(), std::to_string(c.hp), BITMAP_FONT_NUMBERS, NUMBER_SIZE, -NUMBER_X, BOX_Y);
    p->mpText =
        d::newBitmapText(p.get(), std::to_string(c.mp), BITMAP_FONT_NUMBERS, NUMBER_SIZE, NUMBER_X, BOX_Y);
    p->hpText->setFillColor(HP_COLOR);
    p->mpText->setFillColor(MP_COLOR);
    // The numbers have their own zero alpha on top of the group's. startAnim raises both, while
    // introAnim raises only the group's, so the numbers need startAnim to have run first.
    p->hpText->alpha = p->mpText->alpha = 0;
    p->meterTrack = d::newRoundedRect(p.get(), 0, TRACK_Y, TRACK_W, TRACK_H, BOX_RADIUS);
    p->meterTrack->setFillColor(0, 0, 0, 0.12f);
    p->meter = d::newImageRect(p.get(), "UI/Turn Meter.png", METER_ACTOR, METER_H);
    if (p->meter) {
        // With the left edge fixed at -19, half of METER_FULL, a change of width moves only the
        // right end.
        p->meter->anchorX = 0;
        p->meter->x = -METER_FULL / 2, p->meter->y = TRACK_Y;
    }
    // The platform picture lies under the numbers.
    if (p->platform) p->platform->toBack();
    return p;
}

void BattlePlatform::startAnim() {
    tween(shared_from_this(), {.alpha = 1.f, .time = 100, .delay = 200});
    tween(hpText, {.alpha = 1.f, .time = 100, .delay = 200});
    tween(mpText, {.alpha = 1.f, .time = 100, .delay = 200});
}

void BattlePlatform::introAnim() {
    tween(shared_from_this(), {.alpha = 1.f, .time = 250});
}
void BattlePlatform::outroAnim() {
    tween(shared_from_this(), {.alpha = 0.f, .time = 250});
}
void BattlePlatform::fadeDeath() {
    tween(shared_from_this(), {.alpha = 0.f, .time = 500});
}

void BattlePlatform::updateTurnMeter(int turn) {
    if (!meter || !combatant) return;
    // A turnSpd of 50 gives 19, and 100 or more gives the full 38; a negative value ends as 0 on
    // the next line. The figure whose turn it is gets the fixed METER_ACTOR width whatever its
    // turnSpd.
    const float gauge = std::min(float(combatant->turnSpd) / 100 * METER_FULL, METER_FULL);
    meter->width = turn == id ? METER_ACTOR : std::max(gauge, 0.f);
}

void BattlePlatform::updateHp(int hp, int mp) {
    hpText->setText(std::to_string(hp));
    mpText->setText(std::to_string(mp));
    // This also wipes a poison tint, so setHpColor has to be called after updateHp, not before.
    hpText->setFillColor(HP_COLOR);
    mpText->setFillColor(MP_COLOR);
}

void BattlePlatform::setHpColor(bool isPoisoned) {
    // If the colour table has no "Purple", the number keeps its usual colour.
    hpText->setFillColor(isPoisoned ? colorTable("Purple").value_or(HP_COLOR) : HP_COLOR);
}

void BattlePlatform::tintPlatform() {
    if (!platform) return;
    // The current turn wins over the shade. A platform shaded during its turn shows TURN_COLOR and
    // turns grey once resetCurrentTurn runs.
    if (_current)
        platform->setFillColor(TURN_COLOR);
    else if (_shaded)
        platform->setFillColor(GREY, GREY, GREY);
    else
        platform->setFillColor(1, 1, 1);
}

void BattlePlatform::shadow() {
    _shaded = true, tintPlatform();
}
void BattlePlatform::removeShadow() {
    _shaded = false, tintPlatform();
}
void BattlePlatform::setCurrentTurn() {
    _current = true, tintPlatform();
}
void BattlePlatform::resetCurrentTurn() {
    _current = false, tintPlatform();
}

void BattlePlatform::clear() {
    if (isRemoved()) return;
    // The count is read again on each pass because every removal shrinks the group.
    while (numChildren() > 0)
        child(numChildren() - 1)->removeSelf();
}

} // namespace game
