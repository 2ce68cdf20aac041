#pragma once
#include <optional>

#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

// "Hire Worker": pays the next worker's price and hires one with a name no worker bears. Opened by
// tutorial row 21, it can only be confirmed.
class NewWorkerOverlay : public KitScreen {
public:
    struct Args {
        std::optional<int> tutorialID;
    };
    static constexpr const char* TITLE = "Hire Worker";
    static constexpr const char* FREE_LINE = "Hire a new Worker?";
    static constexpr const char* PRICE_LINE = "Hire a new Worker for";

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void confirm();
    engine::GroupPtr _dialog;
    // One hire an opening: taps during the hub's return find the same Confirm.
    bool _hired = false;
};

} // namespace game
