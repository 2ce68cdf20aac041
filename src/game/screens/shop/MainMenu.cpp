#include "game/screens/shop/MainMenu.h"

#include "engine/display/Display.h"
#include "engine/system/QuitRequest.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"
#include "game/ui/SideTabs.h"
#include "game/ui/TitleBar.h"

namespace game {

MainMenu::MainMenu() {
    backFunction = [] {
        SceneOptions o;
        o.isOverlay = true;
        o.params.set("text", std::string("Do you really want to exit?"));
        o.params.set("onConfirm", std::function<void()>([] { engine::QuitRequest::requestQuit(); }));
        Shell::current().sceneManager.gotoScene("ConfirmOverlay", o);
        return true;
    };
}

void MainMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    auto bg = d::newImageRect(view().get(), "Backgrounds/brannock bg NEW.png", W_, H_);
    if (bg) {
        bg->x = W_ / 2, bg->y = H_ / 2;
    } else {
        d::newRect(view().get(), W_ / 2, H_ / 2, W_, H_)->setFillColor(0.2f, 0.15f, 0.12f);
    }
    auto label = d::newText(view().get(), "MainMenu", W_ / 2, H_ * 0.8f, titleFont, 28);
    label->setFillColor(fontColor);
}

void MainMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    auto& app = Shell::current();
    if (app.title) {
        app.title->changeText("Brannock");
        app.title->showTitle();
    }
    if (app.globalGroup) app.globalGroup->isVisible = true;
    if (app.questNotifications) app.questNotifications->checkNotifications("Main Menu");
    _update.cancel();
    _update = engine::Core::get().timers().performWithDelay(
        1,
        [] {
            auto* a = Shell::currentPtr();
            if (a && a->questNotifications) a->questNotifications->checkNotifications("Main Menu");
        },
        0);
}

void MainMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _update.cancel();
    auto& app = Shell::current();
    if (app.questNotifications) app.questNotifications->hideNotifications();
}

} // namespace game
