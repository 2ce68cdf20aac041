/*
 * Builds the roster afresh on each show from the world's hero list and tears it down once the hide
 * is done. A tap on a portrait first sets _leaving, then zooms, and the stats screen opens from
 * the zoom's callback. Both ends of the cycle undo that zoom, so the view does not come back
 * enlarged.
 */
#include "game/legacy/scenes/HeroMenuDos.h"

#include <chrono>

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/SwipeCatcher.h"
#include "game/views/CharacterDraw.h"
#include "game/views/HeroView.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds FADE_TIME{150};
constexpr std::chrono::milliseconds SLIDE_TIME{200};

} // namespace

void HeroMenuDos::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    unzoom(*view());
    // A tap leaves this set; without the reset, portraits would ignore touches on the next show.
    _leaving = false;
    SwipeCatcher::newSwipeModal(view().get(), [](const std::string& direction) {
        if (direction == "left")
            openScreen("MainMenu", {.effect = SceneEffect::SlideRight, .time = SLIDE_TIME});
        else if (direction == "right")
            openScreen("QuestMenu", {.effect = SceneEffect::SlideLeft, .time = SLIDE_TIME});
    });
    // The title bar with its own icons and counters.
    showTopLayer(true);
    caption("Heroes");
    auto portraits = d::newGroup(view().get());
    portraits->y = -RAISE * H_;
    // Those there are, up to five.
    const auto& heroes = world().heroList;
    // n counts from 1, as portraitX expects: n = 1 stands at 0.16 of the width and n = 5 at 0.92.
    // With fewer heroes the row simply ends early.
    for (int n = 1; n <= COUNT && n <= static_cast<int>(heroes.size()); ++n) {
        const auto& hero = heroes[static_cast<std::size_t>(n - 1)];
        // A hero without an ID goes by its place in the list.
        const int id = hero->heroID.value_or(n);
        auto portrait = newGraphic(
            *hero, portraitX(n), ROW_Y * H_, portraits.get(),
            [this, id](engine::TouchEvent& t) {
                // Once one portrait is chosen, further taps are swallowed while the zoom runs, so
                // the stats screen is not opened twice.
                if (t.phase != "ended" || _leaving) return true;
                _leaving = true;
                zoomTowards(view(), id, [id] {
                    openScreen("HeroStatsMenu", {.effect = SceneEffect::Fade, .time = FADE_TIME},
                               HeroStatsMenu::Args{id});
                });
                return true;
            },
            nullptr, SCALE);
        // Drawn once; this screen does not refresh it.
        _widgets.push_back(HeroView::drawStatusImage(hero, portrait));
    }
}

void HeroMenuDos::hide(const engine::SceneEvent& e) {
    // Waiting for "did" keeps the roster, still zoomed, in place until the hide has finished.
    if (e.phase != "did") return;
    view()->removeAll();
    _widgets.clear();
    unzoom(*view());
}

} // namespace game::legacy
