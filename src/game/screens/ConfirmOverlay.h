#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

// The yes-or-no question. "Confirm" runs the action and leaves the dialog open, closing it being
// the action's business; "Cancel", or a tap beside the panel, closes it.
class ConfirmOverlay : public KitScreen {
public:
    struct Args {
        std::string text; // the question
        std::function<void()> onConfirm;
    };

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
