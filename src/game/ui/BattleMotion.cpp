/*
 * Gives the battle widgets their speed factor, a way to empty a group, and the press and release
 * handling of their touch areas. A press takes the stage focus for that touch id, and its end or
 * cancellation gives the focus back.
 */
#include "game/ui/BattleMotion.h"

#include "engine/display/Stage.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"

namespace game {

double battleSpeed() {
    auto* shell = Shell::currentPtr();
    if (!shell || !shell->world.Game) return 0.1;
    return shell->world.Game->animationSpeedMod;
}

void emptyGroup(engine::Group& group) {
    if (group.isRemoved()) return;
    // Each removal must lower the child count, or the loop would not end.
    while (group.numChildren() > 0)
        group.child(group.numChildren() - 1)->removeSelf();
}

void listenForRelease(const std::shared_ptr<engine::RectObject>& area, std::function<void()> onRelease) {
    constexpr float TOUCH_ALPHA = 0.01f;
    constexpr float PRESSED_ALPHA = 0.2f;
    area->setFillColor(1, 1, 1, TOUCH_ALPHA);
    // The area holds this listener, so a strong pointer captured here would keep the area alive
    // through itself.
    std::weak_ptr<engine::RectObject> weakArea = area;
    area->addTouchListener([weakArea, onRelease = std::move(onRelease)](engine::TouchEvent& e) {
        auto a = weakArea.lock();
        if (!a) return true;
        auto* core = engine::Core::current();
        if (e.phase == "began") {
            a->setFillColor(1, 1, 0, PRESSED_ALPHA);
            if (core) core->stage().setFocus(a, e.id);
        } else if (e.phase == "ended" || e.phase == "cancelled") {
            a->setFillColor(1, 1, 1, TOUCH_ALPHA);
            if (core) core->stage().setFocus(nullptr, e.id);
            // Colour and focus are restored before the action runs, so the action may tear the
            // button down. A cancelled touch gets the same reset but no action.
            if (e.phase == "ended" && a->hitContent(e.x, e.y) && onRelease) onRelease();
        }
        return true;
    });
}

} // namespace game
