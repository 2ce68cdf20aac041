/*
 * Plays two captions that come in from beyond opposite edges of the screen, hold, and go back the
 * way they came while fading out. Each caption runs as two chained tweens, the second started by
 * the completion of the first.
 */
#include "game/ui/BattleOverlayText.h"

#include "engine/display/Display.h"
#include "engine/display/TextObject.h"
#include "engine/time/Easing.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float TEXT_SIZE = 55;
constexpr double ARRIVE_DELAY = 150;
constexpr double STAY = 750;
} // namespace

std::shared_ptr<BattleOverlayText> BattleOverlayText::create(engine::Group* group) {
    auto t = std::make_shared<BattleOverlayText>();
    t->group = engine::display::newGroup(group);
    return t;
}

void BattleOverlayText::combatText(double time, const std::string& user, const std::string& move) {
    const double m = battleSpeed();
    // Travel and both delays share the factor. With time 400 and m 0.5 a caption waits 75 ms,
    // travels 200, stays 375 and leaves in 200, 850 ms in all.
    const double t = time * m;
    auto caption = [&](const std::string& text, float fromY, float toY) {
        auto label = engine::display::newText(group.get(), text, 0.5f * W_, fromY, textFont, TEXT_SIZE, 0,
                                              engine::TextAlign::Center);
        label->setFillColor(fontColor);
        std::weak_ptr<engine::TextObject> weak = label;
        tween(label, {.y = toY,
                      .alpha = 1.f,
                      .time = t,
                      .delay = ARRIVE_DELAY * m,
                      .easing = engine::easing::outQuart,
                      .onComplete = [weak, fromY, t, m] {
                          // This runs after combatText has returned, so the values are captured by
                          // copy and the label weakly; a label already gone gets no second tween.
                          if (auto l = weak.lock())
                              tween(l, {.y = fromY,
                                        .alpha = 0.f,
                                        .time = t,
                                        .delay = STAY * m,
                                        .easing = engine::easing::inOutQuint});
                      }});
    };
    caption(user, -0.5f * H_, 0.1f * H_);
    caption(move, 1.5f * H_, 0.88f * H_);
}

} // namespace game
