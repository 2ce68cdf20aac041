/*
 * Draws a daily quest as a card with title, name, button and reward, and optionally a picture with
 * a progress box in a second group. Neither group is moved: each child is placed from the x and y
 * in the parameters, so the two groups must share an origin for the parts to line up. The touch
 * area is added to the card last and lies over the button it serves.
 */
#include "game/views/DailyQuestView.h"

#include "engine/display/Display.h"
#include "game/adventure/DailyQuest.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

namespace {

constexpr float FRAME_W = 150, FRAME_H = 149;
constexpr float PICTURE_SIZE = 128;
constexpr float BUTTON_W = 85, BUTTON_H = 45;
constexpr float EXCLAIM_SIZE = 50;
// Longer names are cut, not shrunk: "Skeleton King" would show as "Skeleton Ki".
constexpr size_t NAME_LENGTH = 11;

std::string wholeText(int64_t value) {
    return std::to_string(value);
}

} // namespace

std::string DailyQuestView::image(const DailyQuest& quest) {
    if (quest.type == "Tutorial") return TUTORIAL_IMAGE;
    const std::string path = "Enemies/" + quest.name + ".png";
    // The path is checked first, so a quest whose name has no enemy picture still gets one.
    return engine::display::imageExists(path) ? path : std::string(DEFAULT_IMAGE);
}

engine::GroupPtr DailyQuestView::newQuestGraphic(const DailyQuest& quest, const GraphicParams& p) {
    namespace d = engine::display;
    auto card = d::newGroup(p.displayGroup);
    const float x = p.x, y = p.y;

    if (auto frame = d::newImageRect(card.get(), "UI/Daily Quest Frame.png", FRAME_W, FRAME_H))
        frame->x = x, frame->y = y;

    auto title = d::newBitmapText(card.get(), quest.type, BITMAP_FONT_WORDS, 30, x, y - 50);
    title->setFillColor(fontColor);
    // Half the frame's height plus 16 puts the name below the frame, 90.5 under its centre.
    auto label = d::newBitmapText(card.get(), quest.name.substr(0, NAME_LENGTH), BITMAP_FONT_WORDS, 26, x,
                                  y + FRAME_H / 2 + 16);
    label->setFillColor(fontColor);

    // The button sits low in the frame, the reward beside it.
    const float buttonX = x - 25, buttonY = y + 40;
    if (auto button = d::newImageRect(card.get(), "UI/UI rectangle_Small.png", BUTTON_W, BUTTON_H))
        button->x = buttonX, button->y = buttonY;
    auto buttonText = d::newBitmapText(card.get(), quest.isComplete ? "Done" : "Find", BITMAP_FONT_WORDS, 26,
                                       buttonX, buttonY);
    buttonText->setFillColor(fontColor);

    if (quest.isComplete) {
        // The mark sits just inside the frame's upper right corner, 63 right of the centre and
        // 62.5 above it.
        if (auto exclaim = d::newImageRect(card.get(), "UI/Exclaim.png", EXCLAIM_SIZE, EXCLAIM_SIZE))
            exclaim->x = x + FRAME_W / 2 - 12, exclaim->y = y - FRAME_H / 2 + 12;
    }

    const auto& reward = quest.reward;
    // Other kinds of reward, or none, leave the place beside the button empty.
    if (reward && (reward->kind == "Gold" || reward->kind == "Silver")) {
        const float boxX = x + 46, boxY = buttonY;
        auto box = d::newRoundedRect(card.get(), boxX, boxY, 52, 40, 6);
        box->setFillColor(0.1f, 0.1f, 0.1f, 0.8f);
        const char* coin = reward->kind == "Gold" ? "UI/Coin.png" : "IAPs/Silver_Coin.png";
        // The coin stands 9 above the box's centre and the amount 9 below, so both fit in its
        // height of 40.
        if (auto icon = d::newImageRect(card.get(), coin, 18, 18)) icon->x = boxX, icon->y = boxY - 9;
        // A reward without an amount shows 0.
        auto amount = d::newBitmapText(card.get(), wholeText(reward->amount.value_or(0)), BITMAP_FONT_NUMBERS,
                                       22, boxX, boxY + 9);
        amount->setFillColor(fontColor);
    }

    // The picture stands on the top of the frame.
    if (p.imageGroup) {
        // Subtracting half the picture puts its lower edge, not its centre, 0.2 H above y.
        const float pictureY = y - 0.2f * H_ - PICTURE_SIZE / 2;
        if (auto picture = d::newImageRect(p.imageGroup, image(quest), PICTURE_SIZE, PICTURE_SIZE))
            picture->x = x, picture->y = pictureY;
        // The progress box overlaps the picture's upper right corner, 20 in from the right edge
        // and 14 down from the top.
        const float progressX = x + PICTURE_SIZE / 2 - 20, progressY = pictureY - PICTURE_SIZE / 2 + 14;
        auto box = d::newRoundedRect(p.imageGroup, progressX, progressY, 48, 26, 6);
        box->setFillColor(0, 0, 0, 1);
        auto progressText =
            d::newBitmapText(p.imageGroup, wholeText(quest.progress) + "/" + wholeText(quest.requirements),
                             BITMAP_FONT_NUMBERS, 22, progressX, progressY);
        progressText->setFillColor(fontColor);
    }

    // Transparent but hit-testable, so it takes the touches meant for the button under it.
    auto touch = d::newRect(card.get(), buttonX, buttonY, BUTTON_W, BUTTON_H);
    touch->setFillColor(1, 1, 1, 0);
    touch->isHitTestable = true;
    // The handler can tell the cards apart by this id, read from the touched object.
    touch->set<int>("id", p.id);
    if (p.func) touch->addTouchListener(p.func);
    return card;
}

} // namespace game
