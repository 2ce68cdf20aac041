/*
 * Draws the current team above a strip of the remaining heroes and edits the team by taps. show
 * builds the frames and the two containers, and drawRows refills both from the player's team list
 * and the world's hero list after a change. Edits go straight to the player, so closing has
 * nothing to commit: hide just makes a parent QuestMenu refresh what it derives from the team.
 */
#include "game/screens/quests/QuestTeamOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/TapTracker.h"
#include "game/views/HeroView.h"

namespace game {

namespace {

constexpr float TEAM_Y = 0.36f;
constexpr float FRAME = 96;
constexpr float FRAME_GAP = 120;
constexpr float CANDIDATE_GAP = 100;
constexpr float CANDIDATE_SCALE = 0.72f; // the portrait and its name inside the strip

// Returns the stored list itself, not a copy. An out-of-range currentTeam reads as team 1, the
// same rule as in teamNumber; the two must agree, or the team drawn would differ from the team
// edited.
std::vector<int>& team() {
    auto& p = player();
    const int n = p.currentTeam >= 1 && p.currentTeam <= Player::TEAM_COUNT ? p.currentTeam : 1;
    return p.heroTeams[std::size_t(n - 1)];
}

int teamNumber() {
    const int n = player().currentTeam;
    return n >= 1 && n <= Player::TEAM_COUNT ? n : 1;
}

// A tap on a portrait runs the action; a sideways drag hands the touch to the strip, when there is one.
TouchHandler portraitTouch(std::function<void()> action, engine::ScrollView* strip = nullptr) {
    // Shared, so that copies of the handler work on one press state.
    auto tracker = std::make_shared<TapTracker>();
    return [tracker, action = std::move(action), strip](engine::TouchEvent& e) {
        auto* target = e.target;
        auto rect =
            target ? std::dynamic_pointer_cast<engine::RectObject>(target->shared_from_this()) : nullptr;
        if (!rect) return true;
        // The horizontal distance alone decides, in either direction; a vertical move still goes
        // to the tracker.
        if (strip && e.phase == "moved" && std::fabs(e.x - e.xStart) >= TapTracker::MOVE_RELEASE_DISTANCE) {
            tracker->disarm();
            rect->setFillColor(TapTracker::IDLE_COLOR);
            strip->takeFocus(e);
            return true;
        }
        return tracker->handle(e, rect, action);
    };
}

} // namespace

void QuestTeamOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    drawFrame("Team " + std::to_string(teamNumber()));
    for (int i = 0; i < Player::MAX_TEAM_SIZE; ++i) {
        auto slot =
            d::newRoundedRect(view().get(), W_ / 2 + float(i - 1) * FRAME_GAP, TEAM_Y * H_, FRAME, FRAME, 8);
        slot->setFillColor(DARK);
    }
    _teamRow = d::newGroup(view().get());
    _strip = quests::newStrip(view().get(), (W_ - STRIP_W) / 2, STRIP_TOP, STRIP_W, STRIP_H, STRIP_COLOR);
    drawRows();
}

void QuestTeamOverlay::drawRows() {
    namespace d = engine::display;
    // The containers are emptied but kept, so a redraw leaves the frames from show in place.
    while (_teamRow->numChildren() > 0)
        _teamRow->children().back()->removeSelf();
    const auto& content = _strip->content();
    while (content->numChildren() > 0)
        content->children().back()->removeSelf();
    const std::vector<int> members = team();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Hero* hero = world().hero(members[i]);
        if (!hero) continue;
        // Positions count from 1 and follow the list, including an id without a hero, whose frame
        // stays empty. The second member gets position 2 and x = W_ / 2 + 120 - 120, the middle
        // frame.
        const int position = int(i) + 1;
        HeroView::newPortrait(*hero, W_ / 2 + float(i) * FRAME_GAP - FRAME_GAP, TEAM_Y * H_, _teamRow.get(),
                              portraitTouch([this, position] {
                                  player().removeHeroFromTeam(teamNumber(), position);
                                  drawRows();
                              }),
                              position);
    }
    int shown = 0;
    for (const auto& hero : world().heroList) {
        const int id = hero->heroID.value_or(0);
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        ++shown;
        // Created without a parent, then moved into the strip's content below. The tap captures
        // the hero's id because a candidate's place in the strip shifts as the team changes.
        auto portrait =
            HeroView::newPortrait(*hero, CANDIDATE_GAP * (float(shown) - 0.5f), STRIP_H / 2 - 8, nullptr,
                                  portraitTouch(
                                      [this, id] {
                                          if (player().addHeroToTeam(teamNumber(), id)) drawRows();
                                      },
                                      _strip.get()),
                                  shown);
        portrait->xScale = portrait->yScale = CANDIDATE_SCALE;
        _strip->insertContent(portrait);
    }
    // Half a gap remains on both sides of the row: three candidates have centres at 50, 150 and
    // 250 in a width of 300.
    _strip->setScrollWidth(CANDIDATE_GAP * float(shown));
}

void QuestTeamOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* menu = dynamic_cast<QuestMenu*>(e.parent)) {
        menu->showTitle();
        menu->drawHeroes();
        menu->getHeroLevel();
        menu->checkQuestLevel();
    }
}

} // namespace game
