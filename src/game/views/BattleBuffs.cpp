/*
 * Draws a row of stat-coloured arrows, each with its remaining turns, and rebuilds it whole on
 * each update. getBuffDisplayAmount limits the row by total tier; update then places that many
 * buffs from left to right, with a wider step for strong tiers. graphic and durationText keep the
 * drawn objects so that the next update can remove them. The animation methods only tween the
 * group's alpha.
 */
#include "game/views/BattleBuffs.h"

#include <cstdlib>

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float RISE = 0.07f * H_;
constexpr float ARROW_SIDE = 60;
constexpr float LEFT = 0.111f * W_;
constexpr float STEP_1 = 0.0365f * W_;
constexpr float STEP_2 = 0.071f * W_;
constexpr float NUMBER_SIZE = 28;
constexpr float NUMBER_DROP = 0.03f * H_;
} // namespace

std::shared_ptr<BattleBuffs> BattleBuffs::create(float x, float y, engine::Group* group) {
    auto b = std::make_shared<BattleBuffs>();
    engine::display::insert(group, b);
    b->x = x, b->y = y - RISE;
    return b;
}

int BattleBuffs::getBuffDisplayAmount(const std::vector<Buff>& buffList) {
    int sum = 0, shown = 0;
    for (const Buff& buff : buffList) {
        sum += std::abs(buff.tier);
        // Stops at the first buff that does not fit, even if a later one would: tiers 2, -2, 1, 2,
        // 1 add up to 2, 4, 5, 7, so three are shown.
        if (sum > DISPLAY_LIMIT) break;
        ++shown;
    }
    return shown;
}

std::string BattleBuffs::arrowImage(int tier) {
    // Tiers beyond 2 either way share the double arrow: -3 gives \"2_Down\" and 3 gives \"2_Up\".
    const char* suffix = tier <= -2 ? "2_Down" : tier < 0 ? "1_Down" : tier == 1 ? "1_Up" : "2_Up";
    return std::string("UI/Arrow_") + suffix + ".png";
}

void BattleBuffs::update(const std::vector<Buff>& buffList) {
    const int count = getBuffDisplayAmount(buffList);
    for (auto& g : graphic)
        g->removeSelf();
    for (auto& t : durationText)
        t->removeSelf();
    graphic.clear();
    durationText.clear();
    // Tiers 1 and 2 put the arrows at -0.111 and -0.0745 of the width, and their numbers at
    // -0.0745 and -0.0035.
    float advance = -LEFT;
    for (int i = 0; i < count; ++i) {
        const Buff& buff = buffList[size_t(i)];
        const engine::Color tint = statColor(buff.stat).value_or(engine::Color{1, 1, 1, 1});
        auto arrow = engine::display::newImageRect(this, arrowImage(buff.tier), ARROW_SIDE, ARROW_SIDE);
        const float step = std::abs(buff.tier) >= 2 ? STEP_2 : STEP_1;
        // If the picture is missing the number is still drawn, so graphic can be shorter than
        // durationText and their indexes need not match.
        if (arrow) {
            arrow->anchorX = 0;
            arrow->x = advance, arrow->y = 0;
            arrow->setFillColor(tint);
            graphic.push_back(arrow);
        }
        auto turns = engine::display::newBitmapText(this, std::to_string(buff.duration), BITMAP_FONT_NUMBERS,
                                                    NUMBER_SIZE, advance + step, NUMBER_DROP);
        turns->setFillColor(tint);
        durationText.push_back(turns);
        advance += step;
    }
}

void BattleBuffs::startAnim() {
    // Starts from the present alpha, so a row that is already opaque shows no change.
    tween(shared_from_this(), {.alpha = 1.f, .time = 250});
}
void BattleBuffs::outroAnim() {
    tween(shared_from_this(), {.alpha = 0.f, .time = 250});
}
void BattleBuffs::fadeDeath() {
    // The faded row keeps its children; only clear or the next update removes them.
    tween(shared_from_this(), {.alpha = 0.f, .time = 500});
}

void BattleBuffs::clear() {
    if (isRemoved()) return;
    while (numChildren() > 0)
        child(numChildren() - 1)->removeSelf();
    // The lists must be emptied too, or the next update would call removeSelf on objects already
    // removed.
    graphic.clear();
    durationText.clear();
}

} // namespace game
