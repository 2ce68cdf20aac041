#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Sprite.h"

namespace game {

// The pointing hand of the tutorials: frame "Up" (lifted) and "Down" (pressing), at half size.
// Its hints repeat until stopped; removing the hand also ends them.
class TutorialHand {
public:
    TutorialHand(float x, float y, engine::Group& group);
    ~TutorialHand();
    TutorialHand(const TutorialHand&) = delete;
    TutorialHand& operator=(const TutorialHand&) = delete;

    const engine::SpritePtr& sprite() const { return _sprite; }

    // Each starts HINT_DELAY ms after the call and replaces the hint running before.
    // Tap: "Down" for 500 ms, "Up" for 500 ms.
    void tapHint();
    // Swipe: from where the hand stands, "Down" while it moves by (dx, dy) in 1000 ms, "Up" for
    // 200 ms, then back to the start.
    void swipeHint(float dx, float dy = 0);
    // Drag: "Down" while it moves from where it stands to (toX, toY) in 1500 ms, "Up" for 500 ms,
    // then back to the start.
    void dragHint(float toX, float toY);
    // Press and hold: "Down" for 1500 ms, "Up" for 500 ms.
    void holdHint();
    // Ends the hint and puts the hand back where the hint began.
    void stop();
    // Ends the hint and takes the hand off the screen.
    void removeSelf();

    static constexpr double HINT_DELAY = 250;
    static constexpr float SCALE = 0.5f;
    // Where the hand stands to point at a status button centred at (x, y) with its fingertip just
    // inside the button's top edge: a hub's buttons sit low enough that a hand any lower would leave
    // the window.
    static std::pair<float, float> atButton(float x, float y, float buttonHeight) {
        return {x + 20 - TIP_DX, y - buttonHeight / 2 + 3 - TIP_DY};
    }
    // The fingertip's offset from the hand's middle, in content units.
    static constexpr float TIP_DX = -36, TIP_DY = -36;

private:
    struct Hint;
    struct HintStep {
        const char* sequence;
        double ms;
        bool moves = false; // glides to the hint's end point during the step
    };
    void begin(std::vector<HintStep> steps, float endX, float endY);
    engine::SpritePtr _sprite;
    std::shared_ptr<Hint> _hint;
};

} // namespace game
