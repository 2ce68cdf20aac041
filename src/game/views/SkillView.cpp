/*
 * Builds a skill's icon and its description panel as display groups. Both are put together first,
 * back to front, and inserted into the caller's group at the end. The icon's optional parts follow
 * the input: without a mana cost there is no bubble, and without an action no touch button, and
 * their pointers in the returned group stay null. The skill is only read while drawing, so a later
 * change to it does not show.
 */
#include "game/views/SkillView.h"

#include "engine/display/Display.h"
#include "game/adventure/Skill.h"
#include "game/base/UIData.h"
#include "game/ui/SkillIcon.h"
#include "game/ui/TapTracker.h"

namespace game {

namespace {

constexpr engine::Color MANA_BLUE{57 / 255.f, 91 / 255.f, 215 / 255.f, 1};
constexpr float PANEL_WIDTH = 340;
constexpr float PANEL_HEIGHT = 116;
// -170 + 14 = -156, a margin of 14 from the panel's left edge.
constexpr float TEXT_LEFT = -PANEL_WIDTH / 2 + 14;

} // namespace

std::shared_ptr<SkillIconGroup> SkillView::newIcon(const Skill& skill, int id, float x, float y,
                                                   bool isPassive, Action action, engine::Group* group) {
    namespace d = engine::display;
    constexpr float SIZE = SkillIconGroup::SIZE;
    auto icon = std::make_shared<SkillIconGroup>();
    icon->x = x, icon->y = y;

    SkillIcon::Params params;
    params.image = skill.image;
    params.size = SIZE;
    params.parent = icon.get();
    icon->graphic = SkillIcon::newSkillIcon(params);

    // Tests whether there is a cost, not its size: a cost of 0 would still get a bubble.
    if (const auto mana = skill.manaCost()) {
        // Over the picture's upper left corner, so the picture stays readable.
        const float corner = -SIZE / 2 + SkillIconGroup::BUBBLE_RADIUS - 4;
        // The centre is -36 + 13 - 4 = -27 on both axes. With radius 13 the circle reaches -40, 4
        // units beyond the picture's edge.
        icon->manaBubble = d::newCircle(icon.get(), corner, corner, SkillIconGroup::BUBBLE_RADIUS);
        icon->manaBubble->setFillColor(0, 0, 0, 0.7f);
        icon->manaText =
            d::newBitmapText(icon.get(), std::to_string(*mana), BITMAP_FONT_NUMBERS, 34, corner, corner);
        icon->manaText->setFillColor(MANA_BLUE);
    }

    // Tested before the action is moved into the listener below, which leaves it unusable here.
    if (action) {
        // Added after the picture and the bubble, so it lies on top and takes the taps over both.
        icon->touchRect = d::newRoundedRect(icon.get(), 0, 0, SIZE, SIZE, SkillIconGroup::CORNER_RADIUS);
        icon->touchRect->setFillColor(TapTracker::IDLE_COLOR);
        icon->touchRect->set<int>("id", id);
        icon->touchRect->set<bool>("isPassive", isPassive);
        // The battle command overlay tests its own hits against the icon's place.
        icon->touchRect->set<float>("xReal", x);
        // These are the x and y given to newIcon; moving the icon afterwards does not update them.
        icon->touchRect->set<float>("yReal", y);
        icon->touchRect->addTouchListener(std::move(action));
    }

    engine::display::insert(group, icon);
    return icon;
}

std::shared_ptr<engine::Group> SkillView::newSkillDesc(const Skill& skill, float x, float y,
                                                       engine::Group* group) {
    namespace d = engine::display;
    auto panel = std::make_shared<engine::Group>();
    panel->x = x, panel->y = y;

    auto back = d::newRoundedRect(panel.get(), 0, 0, PANEL_WIDTH, PANEL_HEIGHT, 12);
    back->setFillColor(0, 0, 0, 0.9f);

    // -58 + 26 = -32, which puts the underline at -6 and the description lines at 16 and 38,
    // inside the panel's lower edge at 58.
    constexpr float titleY = -PANEL_HEIGHT / 2 + 26;
    auto shadow = d::newText(panel.get(), skill.name, 1.5f, titleY + 1.5f, titleFont, 45);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(panel.get(), skill.name, 0, titleY, titleFont, 45);
    title->setFillColor(fontColor);
    if (auto underline = d::newImageRect(panel.get(), "UI/Underline.png", 320, 12))
        underline->y = titleY + 26;

    const auto [line1, line2] = skill.descLines();
    float lineY = titleY + 48;
    // Both lines are drawn in any case, with the second always 22 below the first, even when one
    // is empty.
    for (const auto& text : {line1, line2}) {
        auto line = d::newText(panel.get(), text, TEXT_LEFT, lineY, textFont, 16, 0, engine::TextAlign::Left);
        // Makes TEXT_LEFT the left edge of the line instead of its middle.
        line->anchorX = 0;
        line->setFillColor(fontColor);
        lineY += 22;
    }

    engine::display::insert(group, panel);
    return panel;
}

} // namespace game
