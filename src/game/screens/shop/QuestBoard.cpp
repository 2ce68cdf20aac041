/*
 * Builds a board picture, its caption and an exclaim mark in one group, and opens
 * DailyQuestOverlay when the board is tapped. The constructor does all the drawing once and leaves
 * the mark hidden. checkDailyQuests() can be called as often as needed afterwards: it refreshes
 * the player's progress first, then shows or hides the mark by the updated list.
 */
#include "game/screens/shop/QuestBoard.h"

#include <cmath>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"

namespace game {

namespace {
constexpr float CAPTION_SIZE = 30;
constexpr float EXCLAIM_SIZE = 50;
} // namespace

QuestBoard::QuestBoard(engine::Group& group, float x, float y) {
    namespace d = engine::display;
    _group = d::newGroup(&group);
    auto picture = d::newImageRect(_group.get(), "UI/Quest Board.png", SIZE, SIZE);
    // The listener goes on whichever object was made, so the board can still be tapped when the
    // picture fails to load.
    engine::DisplayObjectPtr touchTarget = picture;
    if (picture) {
        picture->x = x, picture->y = y;
    } else {
        auto plain = d::newRect(_group.get(), x, y, SIZE, SIZE);
        plain->setFillColor(0.3f, 0.2f, 0.1f, 1);
        touchTarget = plain;
    }
    auto caption =
        d::newBitmapText(_group.get(), "Quests", BITMAP_FONT_WORDS, CAPTION_SIZE, x, y + SIZE / 2 - 20);
    caption->setFillColor(fontColor);
    if (auto mark = d::newImageRect(_group.get(), "UI/Exclaim.png", EXCLAIM_SIZE, EXCLAIM_SIZE)) {
        mark->x = x + SIZE / 2 - 15, mark->y = y - SIZE / 2 + 15;
        mark->isVisible = false;
        _exclaim = mark;
    }
    touchTarget->addTouchListener([](engine::TouchEvent& e) {
        // A touch that moved on is the hub's swipe.
        const bool moved = std::abs(e.x - e.xStart) + std::abs(e.y - e.yStart) > TAP_SLOP;
        if (e.phase == "ended" && !moved) {
            playClick();
            openScreen("DailyQuestOverlay", {.kind = ScreenKind::Overlay});
        }
        return true;
    });
}

void QuestBoard::checkDailyQuests() {
    Player& p = player();
    p.checkDailyQuestProgress();
    bool complete = false;
    for (const auto& q : p.dailyQuestList)
        complete = complete || q.isComplete;
    if (_exclaim) _exclaim->isVisible = complete;
}

} // namespace game
