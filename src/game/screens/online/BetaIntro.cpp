#include "game/screens/online/BetaIntro.h"

#include <chrono>

#include "game/base/UIData.h"

namespace game {

namespace {

constexpr const char* BACKGROUND = "Backgrounds/brannock bg NEW.png";
constexpr Spot CAPTION{0.5f, 20 / H_};
constexpr float CAPTION_SIZE = 30;
constexpr Spot PANEL{0.5f, 0.55f};
constexpr Extent PANEL_SIZE{0.7f, 0.55f};
constexpr float PANEL_RADIUS = 10;
constexpr engine::Color PANEL_COLOR{0.12f, 0.1f, 0.09f, 0.92f};
constexpr Spot WELCOME{0.5f, 0.45f};
constexpr float WELCOME_SIZE = 22;
constexpr float WELCOME_WIDTH = 0.6f * W_;
constexpr Spot CONTINUE{0.5f, 0.7f};

} // namespace

void BetaIntro::create(const engine::SceneEvent&) {
    backdrop(BACKGROUND);
    label("Brannock", CAPTION, titleFont, CAPTION_SIZE);
    panel(PANEL, PANEL_SIZE, PANEL_COLOR, PANEL_RADIUS);
    label("Welcome to the open beta!", WELCOME, textFont, WELCOME_SIZE, WELCOME_WIDTH,
          engine::TextAlign::Center);
    button(CONTINUE, "Continue", [] { openScreen("MainMenu", {.time = std::chrono::milliseconds(100)}); });
}

void BetaIntro::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    showTopLayer(false);
}

} // namespace game
