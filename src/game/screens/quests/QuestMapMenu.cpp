/*
 * Draws the running quest as a scrolling map and turns a tap on a node into a move. show redraws
 * the nodes each time but keeps the scroll view and the map layer between visits, and asks for the
 * start position only when the layer is new; hide drops both when the run is over. A tap goes from
 * the node's touch listener to move, which lets the quest check and make the move, then opens the
 * chest overlay or the battle after a short zoom. _canMove and _tutorialBlocks can each stop that
 * path.
 */
#include "game/screens/quests/QuestMapMenu.h"

#include <chrono>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/adventure/QuestMap.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/PictureButton.h"
#include "game/ui/TutorialPanel.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr float NODE_SIZE = 44;
constexpr float PLAYER_SIZE = 52;
constexpr float LINK_WIDTH = 4;
constexpr float SEPIA = 0.5f, BACKGROUND_ALPHA = 0.8f;
constexpr double MOVE_MS = 200;
constexpr float ZOOM = 1.5f;
constexpr float DRAG_DISTANCE = 25;
constexpr Spot NAME{0.5f, 0.07f};
constexpr Spot COG{0.95f, 0.08f};
constexpr float COG_SIZE = 40;
constexpr float MAP_MARGIN = 0.05f; // of the width, right of the final node

std::string nodePicture(const QuestPoint& point, int row, int finalRow) {
    // The first row has the normal icon even if its point has a special type. Elsewhere the type
    // is part of the file name, so "Chest" needs UI/Map_Icon_Chest.png.
    if (row == 0) return "UI/Map_Icon_Normal.png";
    if (point.specialType) return "UI/Map_Icon_" + *point.specialType + ".png";
    (void)finalRow;
    return "UI/Map_Icon_Normal.png";
}

} // namespace

QuestMapMenu::QuestMapMenu() = default;

void QuestMapMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    const Args args = screenArgs<Args>(e);
    // move leaves this false when it succeeds, so each showing has to allow moves again.
    _canMove = true;
    disableBackBtn = false;
    auto quest = world().currentQuest;
    // Undoes the zoom and shift that move left on the view.
    view()->xScale = view()->yScale = 1;
    view()->x = view()->y = 0;
    showTopLayer(false);
    if (_background) _background->removeSelf();
    _background.reset();
    // No run to show (a request that came too late): the back key leads away as anywhere.
    if (!quest) {
        backScene.reset();
        _background = panel({}, {}, engine::Color{0.2f, 0.16f, 0.1f, 1});
        return;
    }
    backScene = BackScene{"QuestMapOverlay", {.kind = ScreenKind::Overlay}, {}};
    _background =
        backdrop("Backgrounds/" + quest->region + " bg narrow.png", engine::Color{0.2f, 0.16f, 0.1f, 1});
    if (_background) {
        // The scroll view may remain from an earlier visit, and a newly added background would
        // otherwise cover it.
        _background->toBack();
        _background->setSepia(SEPIA);
        _background->alpha = BACKGROUND_ALPHA;
    }
    if (!_scroll) {
        _scroll = quests::newStrip(view().get(), 0, 0, W_, H_);
    }
    if (args.newQuest || !_mapLayer) {
        if (_mapLayer) _mapLayer->removeSelf();
        _mapLayer = d::newGroup(nullptr);
        _scroll->insertContent(_mapLayer);
        _scroll->scrollToStart();
    }
    drawMap();
    if (_tutorialLayer) _tutorialLayer->removeSelf();
    // Built anew after the scroll view, so the name, the cog and a tutorial panel lie above the
    // map and do not scroll with it.
    _tutorialLayer = d::newGroup(view().get());
    label(quest->name, NAME, titleFont, mediumTextSize, 0, engine::TextAlign::Center, _tutorialLayer.get());
    if (!world().firstQuest) {
        PictureButton::create(COG.px(), COG.py(), _tutorialLayer.get(), "UI/Cog.png", "UI/Cog_Over.png",
                              COG_SIZE, COG_SIZE, [](engine::TouchEvent&) {
                                  openScreen("QuestMapOverlay", {.kind = ScreenKind::Overlay});
                                  return true;
                              });
    }
    _tutorialBlocks = false;
    if (auto row = Game().getTutorialID(LABEL)) {
        // While the panel is open, move refuses every node; tutorialStep lifts this block.
        _tutorialBlocks = true;
        disableBackBtn = true;
        _panel = TutorialPanel::openRow(*_tutorialLayer, *row, [this](int r) { tutorialStep(r); });
    }
}

void QuestMapMenu::tutorialStep(int row) {
    Game().tutorialViewed[std::size_t(row)] = 1;
    _tutorialBlocks = false;
    if (_tutorialLayer && _panel && _panel->group()) _panel->group()->removeSelf();
    _panel.reset();
}

void QuestMapMenu::hide(const engine::SceneEvent& e) {
    // Waiting for "did" keeps the map in place until the screen has gone.
    if (e.phase != "did") return;
    _panel.reset();
    auto quest = world().currentQuest;
    // With 5 stages the map is dropped once currStage is 6. Before that it is kept for the return
    // from a battle or a chest.
    if (!quest || quest->currStage == quest->stages + 1) dropMap();
}

// Both parts must go together: show inserts a layer only when it creates one, so a layer kept
// without its scroll view would never be put into the new one.
void QuestMapMenu::dropMap() {
    if (_mapLayer) _mapLayer->removeSelf();
    _mapLayer.reset();
    if (_scroll) _scroll->removeSelf();
    _scroll.reset();
}

// Rebuilds the links and nodes from the quest's present state, which also renews the marker and
// the listeners. It needs at least one row in pointArray.
void QuestMapMenu::drawMap() {
    namespace d = engine::display;
    auto quest = world().currentQuest;
    if (!quest || !_mapLayer) return;
    while (_mapLayer->numChildren() > 0)
        _mapLayer->children().back()->removeSelf();
    const int finalRow = int(quest->pointArray.size()) - 1;
    // Links first, under the nodes: bright when their later-row end is a legal move.
    for (const auto& row : quest->pointArray)
        for (const auto& point : row)
            for (const QuestPoint* other : point->connectedTo) {
                // Drawing only towards a later row keeps a link that both ends list from being
                // drawn twice.
                if (other->row <= point->row) continue;
                auto line = d::newLine(_mapLayer.get(), float(point->x), float(point->y), float(other->x),
                                       float(other->y));
                line->strokeWidth = LINK_WIDTH;
                line->setStrokeColor(quest->checkPlayerMove(*other) ? fontColor : fontColorD);
            }
    for (const auto& row : quest->pointArray)
        for (const auto& point : row) {
            const bool here = quest->player.currPoint == point.get();
            auto icon = d::newImageRect(
                _mapLayer.get(), here ? "UI/Map_Icon_Player.png" : nodePicture(*point, point->row, finalRow),
                here ? PLAYER_SIZE : NODE_SIZE, here ? PLAYER_SIZE : NODE_SIZE);
            icon->x = float(point->x), icon->y = float(point->y);
            // The icon of the current point doubles as the marker that move slides to the new
            // node.
            if (here) _marker = icon;
            QuestPoint* target = point.get();
            // Remembers whether the touch may still become a tap; it is shared so that it lives on
            // between the listener's calls.
            auto started = std::make_shared<bool>(false);
            icon->addTouchListener([this, target, started](engine::TouchEvent& ev) {
                auto* core = engine::Core::current();
                if (ev.phase == "began") {
                    *started = true;
                    // The focus brings the later phases of this touch here even when the finger
                    // leaves the icon.
                    if (core && ev.target) core->stage().setFocus(ev.target->shared_from_this(), ev.id);
                } else if (ev.phase == "moved") {
                    // Only sideways movement counts: from x 100, a finger at 124 can still tap,
                    // while at 125 the touch passes to the scroll view and the tap is void.
                    if (*started && std::fabs(ev.x - ev.xStart) >= DRAG_DISTANCE) {
                        *started = false;
                        if (_scroll) _scroll->takeFocus(ev);
                    }
                } else if (ev.phase == "ended" || ev.phase == "cancelled") {
                    // A cancelled touch also gives the focus back but never moves the heroes.
                    const bool tapped = *started && ev.phase == "ended";
                    *started = false;
                    if (core) core->stage().setFocus(nullptr, ev.id);
                    if (tapped) move(*target);
                }
                return true;
            });
        }
    const auto& last = quest->pointArray.back();
    // The first node of the last row sets the width. If it lies within the screen, or the row is
    // empty, the content is just W_ wide; otherwise a 5% margin follows it.
    const float finalX = last.empty() ? 0 : float(last.front()->x);
    _scroll->setScrollWidth(finalX <= W_ ? W_ : finalX + MAP_MARGIN * W_);
}

void QuestMapMenu::move(QuestPoint& point) {
    auto quest = world().currentQuest; // held across the move: a defeat clears currentQuest
    if (!_canMove || _tutorialBlocks || !quest || !quest->checkPlayerMove(point)) return;
    const bool chest = point.specialType == std::string("Chest");
    if (!chest) quests::startBattleMusic(quest);
    // A refused move returns before _canMove is cleared, so another node can still be tapped.
    if (!quest->moveToNewPoint(point)) return;
    // The chest's battle is built with the move, so a save before the chest holds it.
    if (chest && !quest->questLost) quest->startCombat();
    // Blocks a second move during the animation and until show runs again.
    _canMove = false;
    // Scaling by 1.5 with a shift of -0.2 holds the point at 40% of the width and height in place:
    // 0.4 * 1.5 - 0.2 = 0.4.
    quests::tweenTo(view(), {.x = -0.2f * W_, .y = -0.2f * H_, .scale = ZOOM, .time = MOVE_MS});
    if (_marker) quests::tweenTo(_marker, {.x = float(point.x), .y = float(point.y), .time = MOVE_MS});
    // The callback captures the quest itself and not this, so it depends neither on the menu nor
    // on currentQuest.
    engine::Core::get().timers().performWithDelay(MOVE_MS, [quest, chest] {
        if (chest && !quest->questLost) {
            openScreen("QuestChestOverlay", {.kind = ScreenKind::Overlay});
        } else {
            // A move that lost the run leaves no current quest: the battle gets the held one.
            openScreen("BattleMenu", {.effect = SceneEffect::ZoomInOutFade, .time = 300ms},
                       BattleMenu::Args{quest});
        }
        Game().setDirty();
    });
}

} // namespace game
