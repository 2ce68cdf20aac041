#include "game/ui/TitleBar.h"

#include "engine/display/Display.h"
#include "game/economy/Player.h"
#include "game/frame/GameApp.h"
#include "game/frame/UIData.h"

namespace game {

TitleBar::TitleBar(engine::Group& parent, const std::string& caption) {
    namespace d = engine::display;
    _group = d::newGroup(&parent);
    auto bar = d::newRect(_group.get(), W_ / 2, 18, W_, 36);
    bar->setFillColor(0.1f, 0.08f, 0.07f, 0.85f);
    _caption = d::newText(_group.get(), caption, W_ / 2, 18, titleFont, 26);
    _caption->setFillColor(fontColor);
    _gold = d::newText(_group.get(), "", W_ * 0.12f, 18, numberFont, 16);
    _keys = d::newText(_group.get(), "", W_ * 0.80f, 18, numberFont, 16);
    _silver = d::newText(_group.get(), "", W_ * 0.92f, 18, numberFont, 16);
    _gold->setFillColor(fontColor);
    _keys->setFillColor(fontColor);
    if (auto c = colorTable("Silver")) _silver->setFillColor(*c);
    updateGold();
}

void TitleBar::changeText(const std::string& caption) { _caption->setText(caption); }

void TitleBar::updateGold() {
    auto* app = GameApp::currentPtr();
    if (!app || !app->world.player) return;
    const Player& p = *app->world.player;
    _gold->setText("Gold " + std::to_string(p.gold));
    _keys->setText("Keys " + std::to_string(p.key) + "/" + std::to_string(p.totalKeys));
    _silver->setText("Silver " + std::to_string(p.silver));
}

void TitleBar::showTitle() { _group->isVisible = true, _caption->isVisible = true; }
void TitleBar::hideTitle() { _caption->isVisible = false; }
void TitleBar::showResources() { _group->isVisible = true; }
void TitleBar::hideResources() {}

} // namespace game
