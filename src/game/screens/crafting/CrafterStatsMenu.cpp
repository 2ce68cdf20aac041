/*
 * Draws a detail page for the crafter whose id comes in the screen arguments. create() makes only
 * the backdrop and one empty group; show() fills that group from the world's crafter list and
 * hide() empties it, so each showing reads the crafter's state afresh. Tapping the tool icon adds
 * a card to the same group, which means that leaving the screen also removes an open card.
 */
#include "game/screens/crafting/CrafterStatsMenu.h"

#include <chrono>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Crafter.h"
#include "game/economy/IAPItem.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/NavButton.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {

constexpr engine::Color BACKGROUND_COLOR{0.18f, 0.13f, 0.1f, 1};
constexpr Spot FIGURE{0.27f, 0.55f};
constexpr float FIGURE_SIZE = 400;
constexpr Spot TOOL{0.08f, 0.3f};
constexpr float FRAME_SIZE = 72;
constexpr float BOX_X = 0.72f;
constexpr float BOX_TOP = 0.14f;
constexpr float BOX_WIDTH = 0.42f;
constexpr engine::Color BOX_COLOR{0, 0, 0, 0.6f};
constexpr float NAME_SIZE = 34;
constexpr float ROW_SIZE = 22;
constexpr float SHADOW = 2;

} // namespace

CrafterStatsMenu::CrafterStatsMenu() {
    backScene = BackScene{"CrafterMenu",
                          {.effect = SceneEffect::ZoomOutIn,
                           .time = std::chrono::milliseconds(100),
                           .sound = SceneSound::BackClick},
                          {}};
}

void CrafterStatsMenu::create(const engine::SceneEvent&) {
    backdrop(CrafterMenu::BACKGROUND, BACKGROUND_COLOR);
    _layer = engine::display::newGroup(view().get());
}

void CrafterStatsMenu::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    showTopLayer(false);
    const Args args = screenArgs<Args>(e);
    auto& list = world().crafterList;
    // Ids count from 1 and the list from 0, so id 3 reads element 2. An entry inside the list may
    // still be null, hence the last test.
    if (args.id < 1 || size_t(args.id) > list.size() || !list[size_t(args.id - 1)]) return;
    const Crafter& crafter = *list[size_t(args.id - 1)];
    auto* g = _layer.get();

    if (auto fig = d::newImageRect(g, "Crafters/" + crafter.className + "_512.png", FIGURE_SIZE, FIGURE_SIZE))
        fig->x = FIGURE.px(), fig->y = FIGURE.py();

    // The tool slot: the first tool owned, else an empty frame with "?".
    if (auto frame = d::newImageRect(g, "UI/Black_Frame.png", FRAME_SIZE, FRAME_SIZE))
        frame->x = TOOL.px(), frame->y = TOOL.py();
    if (!crafter.iapItems.empty()) {
        const std::string tool = crafter.iapItems.front();
        auto item = std::make_shared<IAPItem>(tool);
        // The handler keeps its own copy of the tool name, since it runs long after show() has
        // returned.
        newIcon(
            item, TOOL.px(), TOOL.py(), g,
            [this, tool](engine::TouchEvent& ev) {
                if (ev.phase == "ended") showToolCard(tool);
                return true;
            },
            0, FRAME_SIZE / ItemIconGroup::SIZE);
    } else {
        if (auto empty = d::newImageRect(g, "UI/Icons/Empty Frame.png", FRAME_SIZE, FRAME_SIZE))
            empty->x = TOOL.px(), empty->y = TOOL.py();
        label("?", TOOL, titleFont, 50, 0, engine::TextAlign::Center, g);
    }

    // The box: name, the mastery when carried, the specialty, then one row per skill held.
    std::vector<std::pair<std::string, float>> rows; // text, size
    rows.push_back({crafter.name, NAME_SIZE});
    if (crafter.mastery) rows.push_back({"Mastery - " + *crafter.mastery, ROW_SIZE});
    rows.push_back({crafter.className + " Lv " + std::to_string(crafter.level), ROW_SIZE});
    // Rows follow the order crafterSkills() gives for the class, and a skill the crafter does not
    // hold gets no row.
    for (const auto& family : crafterSkills(crafter.className)) {
        auto it = crafter.skills.find(family);
        if (it != crafter.skills.end())
            rows.push_back({family + " Lv " + std::to_string(it->second.level), ROW_SIZE});
    }
    // The name and its underline take a row and a half.
    const float boxHeight = (float(rows.size()) + 1.5f) * ROW_STEP;
    // With a mastery and two skills there are 5 rows, so the box is 6.5 * 0.07 = 0.455 of the
    // height. panel() takes a centre, so half of that is added to the top edge.
    panel({BOX_X, BOX_TOP + boxHeight / 2}, {BOX_WIDTH, boxHeight}, BOX_COLOR, 10, g);
    float y = BOX_TOP + ROW_STEP;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& [text, size] = rows[i];
        const Spot at{BOX_X, y};
        // The shadow is drawn first so that it lies under the text. Its offset is in pixels, while
        // a Spot holds fractions of the screen, hence the divisions.
        label(text, {at.x + SHADOW / W_, at.y + SHADOW / H_}, i == 0 ? titleFont : textFont, size, 0,
              engine::TextAlign::Center, g)
            ->setFillColor(0, 0, 0);
        label(text, at, i == 0 ? titleFont : textFont, size, 0, engine::TextAlign::Center, g);
        if (i == 0) {
            if (auto line = d::newImageRect(g, "UI/Underline.png", BOX_WIDTH * W_ * 0.8f, 8))
                line->x = at.px(), line->y = at.py() + 22;
            // The extra half step leaves room for the underline: the name sits at 0.21 and the
            // next row at 0.315 instead of 0.28.
            y += ROW_STEP / 2;
        }
        y += ROW_STEP;
    }

    NavButton::create("back", g, [](engine::TouchEvent& ev) {
        if (ev.phase == "ended") goBack();
        return true;
    });
}

void CrafterStatsMenu::showToolCard(const std::string& tool) {
    namespace d = engine::display;
    playClick();
    auto holder = d::newGroup(_layer.get());
    // The backdrop that owns the handler lives inside the holder, so a shared pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<engine::Group> ref = holder;
    ModalBackdrop::create(holder.get(), [ref](engine::TouchEvent& ev) {
        if (ev.phase == "ended")
            if (auto h = ref.lock()) h->removeSelf();
        return true;
    });
    IAPItem item(tool);
    newCard(item, W_ / 2, H_ / 2, holder.get());
}

void CrafterStatsMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // Each removal shifts the remaining children down, so the loop keeps taking child 0 until none
    // is left.
    while (_layer->numChildren() > 0)
        _layer->child(0)->removeSelf();
}

} // namespace game
