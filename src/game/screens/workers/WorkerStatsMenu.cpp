/*
 * Draws a static page about one worker, looked up by the id in the screen arguments. create() lays
 * the same background as the hub, and show() puts everything else into one group, _content, built
 * anew on each visit and removed once the screen is hidden. Nothing updates in between, so a skill
 * level gained meanwhile appears at the next show().
 */
#include "game/screens/workers/WorkerStatsMenu.h"

#include <chrono>
#include <string>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Worker.h"
#include "game/navigation/Shell.h"
#include "game/screens/workers/WorkerMenu.h"
#include "game/ui/NavButton.h"

namespace game {

namespace {

// Positions and extents are fractions of the screen, while text, picture and frame sizes are in
// screen units.
constexpr Spot NAME{0.3f, 0.12f};
constexpr float NAME_SIZE = 44;
constexpr float SHADOW_D = 3;
constexpr Spot UNDERLINE{0.3f, 0.2f};
constexpr Extent UNDERLINE_SIZE{0.42f, 0.006f};
constexpr Spot PANEL{0.3f, 0.52f};
constexpr Extent PANEL_SIZE{0.42f, 0.46f};
constexpr engine::Color PANEL_COLOR{0, 0, 0, 0.6f};
constexpr float PANEL_RADIUS = 10;
constexpr float ROW_TOP = 0.38f, ROW_STEP = 0.14f;
constexpr float SKILL_X = 0.14f, LEVEL_X = 0.44f;
constexpr float ROW_SIZE = 28;
constexpr Spot PICTURE_AT{0.76f, 0.55f};
constexpr float PICTURE_SIZE = 400;
constexpr Spot FRAME_AT{0.3f, 0.86f};
constexpr float FRAME_SIZE = 72;

// A text with its black shadow.
void shadowed(engine::Group* g, const std::string& text, float x, float y, const std::string& font,
              float size, float d = 2) {
    // The shadow is created first so that the text lies over it, shifted right and down by d.
    auto s = engine::display::newText(g, text, x + d, y + d, font, size);
    s->setFillColor(0, 0, 0);
    engine::display::newText(g, text, x, y, font, size)->setFillColor(fontColor);
}

} // namespace

WorkerStatsMenu::WorkerStatsMenu() {
    backScene = BackScene{"WorkerMenu",
                          {.effect = SceneEffect::ZoomOutIn,
                           .time = std::chrono::milliseconds(100),
                           .sound = SceneSound::BackClick},
                          {}};
}

void WorkerStatsMenu::create(const engine::SceneEvent&) {
    backdrop(WorkerMenu::BACKGROUND, uiData.backgroundColor);
}

void WorkerStatsMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    showTopLayer(false);
    // Covers a show() that comes without a finished hide() before it; otherwise the old texts
    // would stay under the new ones.
    if (_content) _content->removeSelf();
    _content = d::newGroup(view().get());
    auto* g = _content.get();
    const Args args = screenArgs<Args>(e);
    const auto& workers = world().workerList;
    // Ids are 1-based, so the default of 0 finds nobody, as does an id past the end of the list.
    // The plain pointer is used only within this call, while the list holds the worker.
    const Worker* worker =
        args.id >= 1 && size_t(args.id) <= workers.size() ? workers[size_t(args.id - 1)].get() : nullptr;

    // Without a worker, the name, panel and skills are left out, but the picture, the frame and
    // the back button are still drawn, so the player can leave.
    if (worker) {
        shadowed(g, worker->name, NAME.px(), NAME.py(), titleFont, NAME_SIZE, SHADOW_D);
        panel(UNDERLINE, UNDERLINE_SIZE, fontColor, 0, g);
        panel(PANEL, PANEL_SIZE, PANEL_COLOR, PANEL_RADIUS, g);
        for (size_t i = 0; i < WORKER_SKILLS.size(); ++i) {
            const float y = (ROW_TOP + ROW_STEP * float(i)) * H_;
            shadowed(g, WORKER_SKILLS[i], SKILL_X * W_, y, textFont, ROW_SIZE);
            shadowed(g, std::to_string(worker->getSkillLevel(WORKER_SKILLS[i])), LEVEL_X * W_, y, textFont,
                     ROW_SIZE);
        }
    }
    if (auto pic = d::newImageRect(g, PICTURE, PICTURE_SIZE, PICTURE_SIZE))
        pic->x = PICTURE_AT.px(), pic->y = PICTURE_AT.py();
    // The held-item frame of the crafter details; a worker holds nothing, so it stays a "?".
    for (const char* frame : {"UI/Black_Frame.png", "UI/Icons/Empty Frame.png"})
        if (auto f = d::newImageRect(g, frame, FRAME_SIZE, FRAME_SIZE))
            f->x = FRAME_AT.px(), f->y = FRAME_AT.py();
    label("?", FRAME_AT, titleFont, 40, 0, engine::TextAlign::Center, g);
    // The button belongs to _content as well, so it goes when the group is removed.
    NavButton::create("back", g, onRelease([] { goBack(); }));
}

void WorkerStatsMenu::hide(const engine::SceneEvent& e) {
    // Waits for "did" so that the page stays visible while it moves out.
    if (e.phase != "did") return;
    if (_content) _content->removeSelf();
    _content.reset();
}

} // namespace game
