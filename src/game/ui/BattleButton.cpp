/*
 * Builds a battle command button as a stack of display objects inside its own group, then switches
 * parts of that stack as the battle goes on. The group starts fully transparent, so a new button
 * stays unseen until startAnim fades it in. The label and the focus text share one spot and take
 * turns being visible. The touch area's touchEnabled flag is the only record of whether the button
 * is enabled: disable and enable write it and isEnabled reads it back.
 */
#include "game/ui/BattleButton.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {

constexpr float GREY = 0.5f;
constexpr float BUBBLE_RADIUS = 16;
constexpr float BUBBLE_OFFSET = 0.09f * W_;
constexpr float BUBBLE_ALPHA = 0.7f;
constexpr float BUBBLE_TEXT_SIZE = 32;
constexpr float LABEL_SIZE = 36;
constexpr float LABEL_DROP = 0.0125f * H_;

// Ids other than 1 and 2 fall through to the green picture, so 3 and 0 look the same.
const char* imageFor(int id) {
    if (id == 1) return "UI/UI Battle Rect R.png";
    if (id == 2) return "UI/UI Battle Rect Y.png";
    return "UI/UI Battle Rect G.png";
}

// Keeps the object's own fill alpha and skips a null pointer; bubbleText stays null for every id
// but 2.
void tint(const engine::DisplayObjectPtr& obj, float c) {
    if (obj) obj->setFillColor(c, c, c, obj->fill.a);
}

} // namespace

std::shared_ptr<BattleButton> BattleButton::create(int id, float x, float y, engine::Group* group,
                                                   std::function<void()> onRelease, const std::string& text,
                                                   int focusAvailable) {
    namespace d = engine::display;
    auto b = std::make_shared<BattleButton>();
    b->id = id;
    b->group = d::newGroup(group);
    b->group->x = x, b->group->y = y;
    b->group->alpha = 0;
    engine::Group* g = b->group.get();
    // The bubble is added before the picture, so the picture lies over any part they share. Its
    // number is drawn twice, a black copy 2 units lower serving as the shadow.
    if (id == 2) {
        auto bubble = d::newCircle(g, BUBBLE_OFFSET, 0, BUBBLE_RADIUS);
        bubble->setFillColor(0, 0, 0, BUBBLE_ALPHA);
        // The bubble shows the count given at creation; updateFocusText changes focusText, not
        // this number.
        const std::string n = std::to_string(focusAvailable);
        auto shadow = d::newBitmapText(g, n, BITMAP_FONT_NUMBERS, BUBBLE_TEXT_SIZE, BUBBLE_OFFSET, 2);
        shadow->setFillColor(0, 0, 0);
        b->bubbleText = d::newBitmapText(g, n, BITMAP_FONT_NUMBERS, BUBBLE_TEXT_SIZE, BUBBLE_OFFSET, 0);
    }
    b->image = d::newImageRect(g, imageFor(id), WIDTH, HEIGHT);
    b->highlight = d::newImageRect(g, "UI/Battle Selector.png", WIDTH, HEIGHT);
    if (b->highlight) b->highlight->isVisible = false;
    b->label = d::newBitmapText(g, text, BITMAP_FONT_WORDS, LABEL_SIZE, 0, LABEL_DROP);
    b->label->setFillColor(fontColor);
    b->focusText = d::newBitmapText(g, "x" + std::to_string(focusAvailable), BITMAP_FONT_NUMBERS, LABEL_SIZE,
                                    0, LABEL_DROP);
    b->focusText->setFillColor(fontColor);
    b->focusText->isVisible = false;
    // Added last so that it lies over the picture and both texts and receives the touches.
    b->touchArea = d::newRect(g, 0, 0, WIDTH, HEIGHT);
    b->touchArea->set<int>("id", id);
    listenForRelease(b->touchArea, std::move(onRelease));
    return b;
}

void BattleButton::startAnim() {
    // The 150 ms are not scaled by battleSpeed. Without a running core the tween does nothing and
    // the group keeps alpha 0.
    tween(group, {.alpha = 1.f, .time = 150});
}

void BattleButton::updateFocusText(int focusLv) {
    // Exactly one of the two texts is visible afterwards: level 2 hides the label and shows "x2",
    // and level 0 brings the label back.
    label->isVisible = focusLv == 0;
    focusText->isVisible = focusLv != 0;
    if (focusLv != 0) focusText->setText("x" + std::to_string(focusLv));
}

void BattleButton::setSelected() {
    if (highlight) highlight->isVisible = true;
}

void BattleButton::unselect() {
    if (highlight) highlight->isVisible = false;
}

void BattleButton::disable() {
    tint(image, GREY);
    tint(label, GREY);
    tint(bubbleText, GREY);
    // Unlike the tinted parts, the touch area is used without a null check, so the button must
    // have come from create.
    touchArea->touchEnabled = false;
}

void BattleButton::enable() {
    tint(image, 1);
    tint(label, 1);
    tint(bubbleText, 1);
    touchArea->touchEnabled = true;
}

bool BattleButton::isEnabled() const {
    return touchArea->touchEnabled;
}

} // namespace game
