/*
 * Lets the player pick which hired crafter learns a scroll. As the screen begins to show, it lays
 * out up to five portraits and turns each one's status widget into a learn button, which opens the
 * confirming overlay with that crafter and the scroll. The row is rebuilt on every show, while the
 * backdrop stays in the view. The title hidden here comes back as the screen begins to hide.
 */
#include "game/screens/crafting/CrafterEasyLearnMenu.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Crafter.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CrafterEasyLearnOverlay.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ExitButton.h"
#include "game/ui/TitleBar.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StatusViews.h"

namespace game {

namespace {

constexpr float PORTRAIT_Y = 0.5f; // of the height
constexpr Spot EXIT{0.07f, 0.12f};
constexpr std::chrono::milliseconds SLIDE{200};

// Null when there is no shell or it has no title bar, so callers test the result.
TitleBar* titleBar() {
    auto* app = Shell::currentPtr();
    return app && app->title ? app->title.get() : nullptr;
}

} // namespace

void CrafterEasyLearnMenu::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _scroll = screenArgs<Args>(e).scroll;
    if (_row) _row->removeSelf();
    // Drawn only into an empty view: hide removes the row alone, and a second backdrop would cover
    // nothing new.
    if (view()->numChildren() == 0) backdrop(BACKGROUND, uiData.backgroundColor);
    _row = d::newGroup(view().get());
    std::vector<CrafterPtr> hired;
    // Empty entries are dropped so the portraits close up: a list of A, null, C gives two
    // portraits, placed as 1 and 2 of 2.
    for (const auto& c : world().crafterList)
        if (c) hired.push_back(c);
    const int n = std::min<int>(int(hired.size()), 5);
    for (int k = 1; k <= n; ++k) {
        const CrafterPtr& crafter = hired[static_cast<size_t>(k - 1)];
        auto portrait = newGraphic(*crafter, portraitX(n, k), PORTRAIT_Y * H_, _row.get(), nullptr);
        auto status = drawStatusImage(crafter, portrait);
        if (!status) continue;
        const bool canLearn = _scroll && crafter->canLearnScroll(*_scroll);
        // The button holds the crafter weakly, so it does not keep the crafter alive; a tap after
        // the crafter is gone does nothing.
        std::weak_ptr<Crafter> who = crafter;
        status->setLearnStatus(canLearn, [this, who] {
            if (auto c = who.lock())
                openScreen("CrafterEasyLearnOverlay", {.kind = ScreenKind::Overlay},
                           CrafterEasyLearnOverlay::Args{c, _scroll});
        });
    }
    caption("Learn Recipe");
    if (auto* t = titleBar()) t->hideTitle();
    showTopLayer(true);
    ExitButton::create(EXIT.px(), EXIT.py(), _row.get(), onRelease([] {
                           playClick();
                           openScreen("MainMenu", {.effect = SceneEffect::SlideLeft, .time = SLIDE},
                                      MainMenu::Args{.openInventory = true});
                       }),
                       EXIT_SIZE);
}

void CrafterEasyLearnMenu::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") {
        if (auto* t = titleBar()) t->showTitle();
        return;
    }
    // The row goes only once the screen is off, so it remains visible during the transition.
    if (e.phase == "did" && _row) _row->removeSelf(), _row.reset();
}

} // namespace game
