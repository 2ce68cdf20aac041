/*
 * Plays looping pointing gestures on a sprite. A gesture is a list of steps, each with a frame, a
 * duration and an optional glide, and run chains them through one timer at a time. The hint
 * methods differ only in the steps and end point they hand to begin, which ends the old hint,
 * takes the sprite's position as the start and schedules the first step. stop cancels timer and
 * glide and restores that position.
 */
#include "game/ui/TutorialHand.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/time/Timers.h"

namespace game {

namespace {
const char* const UP = "Up";
const char* const DOWN = "Down";
} // namespace

// One running hint: a cycle of steps. The timers hold it only weakly, so it dies with its hand.
struct TutorialHand::Hint {
    std::weak_ptr<engine::SpriteObject> sprite;
    std::vector<HintStep> steps;
    float startX = 0, startY = 0, endX = 0, endY = 0;
    size_t next = 0;
    bool stopped = false;
    engine::TimerHandle timer;

    void cancel() {
        stopped = true;
        timer.cancel();
        auto* core = engine::Core::current();
        if (auto s = sprite.lock(); s && core) core->transitions().cancel(s.get());
    }

    void schedule(const std::shared_ptr<Hint>& self, double ms) {
        std::weak_ptr<Hint> weak = self;
        timer = engine::Core::get().timers().performWithDelay(ms, [weak] {
            if (auto h = weak.lock()) h->run(h);
        });
    }

    void run(const std::shared_ptr<Hint>& self) {
        auto s = sprite.lock();
        // A removed sprite ends the chain here; otherwise each step would go on scheduling the
        // next.
        if (stopped || !s || s->isRemoved()) return cancel();
        if (next == 0) s->x = startX, s->y = startY; // every cycle begins at the start
        const HintStep& step = steps[next];
        // Advanced before the next timer is set: two steps run as 0, 1, 0. The list must not be
        // empty, since the modulo would divide by zero.
        next = (next + 1) % steps.size();
        s->setSequence(step.sequence);
        if (step.moves) {
            engine::TweenParams p;
            p.x = endX, p.y = endY;
            // The glide lasts exactly as long as its step, so the hand arrives as the next frame
            // is due.
            p.time = step.ms;
            engine::Core::get().transitions().to(s, p);
        }
        schedule(self, step.ms);
    }
};

TutorialHand::TutorialHand(float x, float y, engine::Group& group) {
    namespace d = engine::display;
    auto sheet = d::newImageSheet("UI/Tutorial Hand_Sheet.png", 200, 200, 2);
    _sprite = d::newSprite(&group, sheet, {{UP, 1, 1}, {DOWN, 2, 1}});
    _sprite->x = x, _sprite->y = y;
    _sprite->xScale = _sprite->yScale = SCALE;
    _sprite->setSequence(UP);
}

TutorialHand::~TutorialHand() {
    stop();
}

void TutorialHand::begin(std::vector<HintStep> steps, float endX, float endY) {
    // Must precede reading the position: it puts the sprite back first, so the new start is not a
    // point in mid-glide.
    stop();
    _hint = std::make_shared<Hint>();
    _hint->sprite = _sprite;
    _hint->steps = std::move(steps);
    _hint->startX = _sprite->x, _hint->startY = _sprite->y;
    _hint->endX = endX, _hint->endY = endY;
    _hint->schedule(_hint, HINT_DELAY);
}

void TutorialHand::tapHint() {
    begin({{DOWN, 500}, {UP, 500}}, _sprite->x, _sprite->y);
}

void TutorialHand::swipeHint(float dx, float dy) {
    // From x = 100 with dx = 80 the hand presses and glides to 180, lifts there for 200 ms, then
    // jumps back to 100, a cycle of 1200 ms.
    begin({{DOWN, 1000, true}, {UP, 200}}, _sprite->x + dx, _sprite->y + dy);
}

void TutorialHand::dragHint(float toX, float toY) {
    begin({{DOWN, 1500, true}, {UP, 500}}, toX, toY);
}

void TutorialHand::holdHint() {
    begin({{DOWN, 1500}, {UP, 500}}, _sprite->x, _sprite->y);
}

void TutorialHand::stop() {
    if (!_hint) return;
    _hint->cancel();
    // A sprite already taken off the screen is left untouched, but the hint is still dropped.
    if (!_sprite->isRemoved()) {
        _sprite->x = _hint->startX, _sprite->y = _hint->startY;
        _sprite->setSequence(UP);
    }
    _hint.reset();
}

void TutorialHand::removeSelf() {
    stop();
    _sprite->removeSelf();
}

} // namespace game
