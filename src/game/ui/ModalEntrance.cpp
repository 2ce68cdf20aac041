/*
 * Starts up to three independent tweens at once, skipping null parts. Each part is first put in
 * its start pose, so it must already be laid out for its final one: full width, opaque, or y of 0.
 */
#include "game/ui/ModalEntrance.h"

#include "engine/display/Core.h"
#include "engine/time/Transitions.h"
#include "game/base/Layout.h"
#include "game/ui/Motion.h"

namespace game {

void ModalEntrance::play(const engine::DisplayObjectPtr& panel, const std::vector<engine::GroupPtr>& fading,
                         const engine::GroupPtr& dropping) {
    auto& transitions = engine::Core::get().transitions();
    if (panel) {
        panel->xScale = 0.01f;
        engine::TweenParams grow;
        grow.xScale = 1;
        grow.time = GROW_MS;
        transitions.to(panel, grow);
    }
    for (const auto& layer : fading) {
        if (!layer) continue;
        layer->alpha = 0;
        engine::TweenParams fade;
        fade.alpha = 1;
        // The delay equals GROW_MS, so contents appear once the panel is at full width and finish
        // at 400 ms.
        fade.delay = FADE_DELAY_MS;
        fade.time = FADE_MS;
        fade.easing = modalTransition;
        transitions.to(layer, fade);
    }
    if (dropping) {
        dropping->y = -H_ / 2;
        engine::TweenParams drop;
        drop.y = 0;
        drop.time = DROP_MS;
        drop.easing = modalTransition;
        transitions.to(dropping, drop);
    }
}

} // namespace game
