#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "game/navigation/GameScene.h"

namespace game {

// The yes-or-no question. Parameters: "text" (the question, std::string) and "onConfirm"
// (std::function<void()>). "Confirm" runs the action and leaves the dialog open, closing it being
// the action's business; "Cancel", or a tap beside the panel, closes it.
class ConfirmOverlay : public GameScene {
public:
    static constexpr float BACKDROP_ALPHA = 0.6f;
    static constexpr const char* CONFIRM_LABEL = "Confirm";
    static constexpr const char* CANCEL_LABEL = "Cancel";

    void show(const engine::SceneEvent& e) override;

    // The panel, question and buttons, raised a little above the centre.
    const engine::GroupPtr& dialog() const { return _dialog; }

private:
    engine::GroupPtr _dialog;
};

} // namespace game
