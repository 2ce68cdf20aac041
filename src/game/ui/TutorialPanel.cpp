/*
 * Draws a modal speech box whose text advances one page per touch release, and tells its owner
 * when a page listed for the row is reached. The panel and the backdrop's listener share one State
 * with the pages, the position and the callback, so a touch needs no access to the panel object.
 * The constructor fills that state before it builds the display objects and draws the first page.
 * openRow decides beforehand whether a panel is needed.
 */
#include "game/ui/TutorialPanel.h"

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "game/content/TutorialData.h"
#include "game/navigation/Shell.h"
#include "game/base/UIData.h"
#include "game/ui/ModalBackdrop.h"

namespace game {

struct TutorialPanel::State {
    int row = 0;
    std::vector<std::vector<std::string>> pages;
    std::vector<int> sequenceTrigger;
    // Entries are compared one at a time and only after a turn, so they must ascend from 2: {2, 4}
    // calls back on arriving at pages 2 and 4, while a leading 1 would never match and would hold
    // up the rest.
    size_t nextTrigger = 0; // the entry of sequenceTrigger still to come
    int page = 1;
    float x = 0, y = 0;
    engine::GroupPtr lines;
    Callback onStep;

    void drawPage() {
        namespace d = engine::display;
        while (lines->numChildren() > 0)
            lines->child(0)->removeSelf();
        // A row without pages ends here, with the old lines already removed.
        if (page < 1 || size_t(page) > pages.size()) return;
        const auto& shown = pages[size_t(page - 1)];
        for (size_t n = 1; n <= shown.size(); ++n) {
            // The first line stands at y itself and each further one 0.1 of the height lower, so
            // the third is at y + 0.2 * H_.
            auto t = d::newText(lines.get(), shown[n - 1], x + 0.25f * W_,
                                y - 0.1f * H_ + 0.1f * H_ * float(n), textFont, FONT_SIZE);
            t->anchorX = 0;
            t->setFillColor(fontColor);
        }
    }

    void turnPage() {
        if (lines->isRemoved() || page >= int(pages.size())) return; // the last page stays
        ++page;
        drawPage();
        if (nextTrigger < sequenceTrigger.size() && page == sequenceTrigger[nextTrigger]) {
            // Moved on before the callback runs, so a step that turns the page itself cannot
            // trigger the same entry again.
            ++nextTrigger;
            // Copied: the screen's step may remove the panel and with it this state.
            Callback call = onStep;
            int r = row;
            if (call) call(r);
        }
    }
};

TutorialPanel::TutorialPanel(float x, float y, engine::Group& group, int row, Callback onStep)
    : _state(std::make_shared<State>()) {
    namespace d = engine::display;
    State& s = *_state;
    s.row = row;
    s.x = x, s.y = y;
    s.onStep = std::move(onStep);
    if (const TutorialRow* data = findTutorialRow(row)) {
        s.pages = data->textData;
        s.sequenceTrigger = data->sequenceTrigger;
    }

    _group = d::newGroup(&group);
    // The listener holds the state; removing the panel clears it.
    ModalBackdrop::create(
        _group.get(),
        [state = _state](engine::TouchEvent& e) {
            // The other phases return true as well but turn nothing, so one tap advances one page.
            if (e.phase == "ended") state->turnPage();
            return true;
        },
        BACKDROP_ALPHA);

    // The box is placed by its middle: half its width of 0.8 right of x puts its left edge at x.
    auto box = d::newRoundedRect(_group.get(), x + 0.4f * W_, y + 0.045f * H_, 0.8f * W_, 0.3f * H_, 12);
    box->setFillColor(0, 0, 0, 0.9f);
    if (auto figure = d::newImageRect(_group.get(), "UI/brannock_white.png", FIGURE_SIZE, FIGURE_SIZE)) {
        figure->x = x, figure->y = y;
        figure->xScale = -1; // facing the words
        figure->setPosterize(FIGURE_POSTERIZE);
    }
    s.lines = d::newGroup(_group.get());
    s.drawPage();
}

std::shared_ptr<TutorialPanel> TutorialPanel::openRow(engine::Group& layer, int row, Callback sequence) {
    const TutorialRow* data = findTutorialRow(row);
    // The step runs before this returns, and the caller must expect a null panel.
    if (!data || !data->text) {
        if (sequence) sequence(row);
        return nullptr;
    }
    // The panel does not show this layer again when it goes; that is left to others.
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->isVisible = false;
    return std::make_shared<TutorialPanel>(PLACE_X * W_, PLACE_Y * H_, layer, row, std::move(sequence));
}

int TutorialPanel::row() const {
    return _state->row;
}
int TutorialPanel::page() const {
    return _state->page;
}
void TutorialPanel::turnPage() {
    _state->turnPage();
}

} // namespace game
