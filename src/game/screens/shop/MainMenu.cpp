#include "game/screens/shop/MainMenu.h"

#include <utility>

#include "engine/display/Core.h"
#include "engine/system/QuitRequest.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/ui/SideTabs.h"

namespace game {

namespace {

constexpr const char* BACKGROUND = "Backgrounds/brannock bg NEW.png";
constexpr engine::Color BACKGROUND_COLOR{0.2f, 0.15f, 0.12f, 1};
constexpr Spot NAME{0.5f, 0.8f};
constexpr float NAME_SIZE = 28;

void checkNotifications() {
    auto* app = Shell::currentPtr();
    if (app && app->questNotifications) app->questNotifications->checkNotifications("Main Menu");
}

} // namespace

MainMenu::MainMenu() {
    // The scene log, which only the crash report reads, leaves the exit question out.
    backFunction = [] {
        openScreen("ConfirmOverlay", {.kind = ScreenKind::Overlay, .log = SceneLog::Unlogged},
                   ConfirmOverlay::Args{EXIT_QUESTION, [] { engine::QuitRequest::requestQuit(); }});
        return true;
    };
}

void MainMenu::create(const engine::SceneEvent&) {
    backdrop(BACKGROUND, BACKGROUND_COLOR);
    label("MainMenu", NAME, titleFont, NAME_SIZE);
}

void MainMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did" && std::exchange(_openInventory, false))
        openScreen("InventoryOverlay", {.kind = ScreenKind::Overlay});
    if (e.phase != "will") return;
    _openInventory = screenArgs<Args>(e).openInventory;
    caption("Brannock");
    showTopLayer(true);
    checkNotifications();
    _update.cancel();
    _update = engine::Core::get().timers().performWithDelay(1, checkNotifications, 0);
}

void MainMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _update.cancel();
    auto& app = Shell::current();
    if (app.questNotifications) app.questNotifications->hideNotifications();
}

} // namespace game
