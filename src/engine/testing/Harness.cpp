/*
 * Plays a running game through its runtime: it finds texts in the display tree, sends touches and
 * advances the virtual clock by a frame so the game can react. A text lookup walks the stage in
 * drawing order, keeps what is visible, and ranks the matches by whether a touch at their centre
 * would land on something. Taps by text then go to the best match. Only the network wait runs in
 * real time.
 */
#include "engine/testing/Harness.h"
#include "engine/testing/PlayScript.h"

#include <algorithm>
#include <thread>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneLibrary.h"

namespace engine {

namespace {
// Touching the edge of the content area counts as on screen; an object with empty bounds doesn't.
bool onScreen(const DisplayObject& o) {
    Bounds b = o.contentBounds();
    return !b.empty && b.xMax >= 0 && b.yMax >= 0 && b.xMin <= Stage::CONTENT_WIDTH &&
           b.yMin <= Stage::CONTENT_HEIGHT;
}

// Every object that shows a text, in drawing order.
void collectTexts(const DisplayObjectPtr& obj, float alpha, std::vector<DisplayObjectPtr>& out) {
    // Returning here skips the children as well, so a hidden or removed group hides its whole
    // subtree.
    if (!obj->isVisible || obj->isRemoved()) return;
    // Opacity multiplies down the tree: a label with alpha 1 in a group with alpha 0 ends at 0 and
    // is left out.
    alpha *= obj->alpha;
    if (alpha <= 0) return;
    if (!obj->shownText().empty() && onScreen(*obj)) out.push_back(obj);
    if (obj->kind() == DisplayObject::Kind::Group)
        for (const auto& c : static_cast<Group*>(obj.get())->children()) collectTexts(c, alpha, out);
}
} // namespace

std::vector<std::string> Harness::visibleTexts() const {
    std::vector<DisplayObjectPtr> objs;
    auto& stage = _rt.core().stage();
    for (const auto& c : stage.children()) collectTexts(c, 1, objs);
    std::vector<std::string> out;
    for (auto& o : objs) out.push_back(o->shownText());
    return out;
}

bool Harness::isTextVisible(const std::string& text) const {
    auto texts = visibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<Harness::Found> Harness::matches(const std::string& text) const {
    std::vector<DisplayObjectPtr> objs;
    auto& stage = _rt.core().stage();
    for (const auto& c : stage.children()) collectTexts(c, 1, objs);
    std::vector<Found> out;
    // Walks backwards through the drawing order, so the topmost object comes first.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
        if ((*it)->shownText() != text) continue;
        Bounds b = (*it)->contentBounds();
        // The centre of a partly visible text can lie off the stage, so it is clamped: bounds from
        // -60 to 20 have their centre at -20, and the tap goes to 0.
        float x = std::clamp((b.xMin + b.xMax) / 2, 0.f, Stage::CONTENT_WIDTH);
        float y = std::clamp((b.yMin + b.yMax) / 2, 0.f, Stage::CONTENT_HEIGHT);
        // Touchable when the hit test at its centre reaches it or one of its groups.
        bool touchable = false;
        auto hits = stage.hitObjects(x, y);
        auto taps = stage.hitObjects(x, y, true);
        hits.insert(hits.end(), taps.begin(), taps.end());
        // An object counts as hit when it or one of its ancestors is in the pooled hit lists,
        // since a touch listener may sit on the group around a label.
        for (auto& h : hits) {
            for (const DisplayObject* o = it->get(); o; o = o->parent())
                if (o == h.get()) touchable = true;
        }
        if (!touchable) {
            // A button whose label sits above its own touch area.
            for (auto& h : hits)
                if (stage.isTouchable(h.get())) touchable = true;
        }
        out.push_back({*it, x, y, touchable});
    }
    // The sort must be stable to keep the topmost-first order within the touchable and untouchable
    // matches. A touchable text therefore comes before an untouchable copy drawn above it, and
    // callers can just take the front.
    std::stable_sort(out.begin(), out.end(), [](const Found& a, const Found& b) { return a.touchable > b.touchable; });
    return out;
}

DisplayObjectPtr Harness::findText(const std::string& text) const {
    auto m = matches(text);
    return m.empty() ? nullptr : m.front().obj;
}

std::string Harness::tapText(const std::string& text) {
    auto m = matches(text);
    if (m.empty()) return "no visible text \"" + PlayScript::clipped(text) + "\"";
    if (!m.front().touchable)
        return "the text \"" + PlayScript::clipped(text) + "\" is visible but nothing there takes a tap";
    return tapPoint(m.front().x, m.front().y);
}

std::string Harness::tapPoint(float x, float y) {
    // Both touch events are sent before the frame runs, so the press has no duration on the
    // virtual clock.
    _rt.touchBegan(x, y);
    _rt.touchEnded(x, y);
    settle();
    return "";
}

void Harness::swipe(float x1, float y1, float x2, float y2, int steps) {
    _rt.touchBegan(x1, y1);
    settle();
    // Each move gets its own frame, and the last one lands exactly on the end point. From x 100 to
    // 180 in 8 steps the moves go to 110, 120 and on to 180.
    for (int i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        _rt.touchMoved(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        settle();
    }
    _rt.touchEnded(x2, y2);
    settle();
}

std::string Harness::sceneName() const {
    auto& scenes = _rt.core().scenes();
    if (scenes.overlay()) return scenes.overlayName();
    return scenes.currentName();
}

std::string Harness::waitForNetwork(std::chrono::milliseconds limit) {
    HttpClient& http = _rt.http();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (http.pendingCount() > 0) {
        // Polled before the deadline is checked, so even a limit of 0 gives open requests one
        // chance to finish. The count is read again afterwards to avoid a needless sleep.
        http.poll();
        if (http.pendingCount() == 0) break;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::to_string(http.pendingCount()) + " network request(s) still open after " +
                   std::to_string(limit.count()) + " ms";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "";
}

} // namespace engine
