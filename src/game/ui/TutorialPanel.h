#pragma once
#include <functional>
#include <memory>

#include "engine/display/Group.h"

namespace game {

struct TutorialRow;

// The shopkeeper's paged speech panel for one tutorial row. Every release on its backdrop turns a
// page; arriving on a page the row names as a trigger page calls the screen back with the row, once.
// The backdrop takes every touch, so nothing beneath can be used while the panel stands. The panel
// never removes itself: the screen removes it (or its layer) when its guided step begins or ends.
class TutorialPanel {
public:
    using Callback = std::function<void(int row)>;

    // At (x, y) stands the shopkeeper; the panel's left edge is at x. A row without pages shows
    // an empty panel.
    TutorialPanel(float x, float y, engine::Group& group, int row, Callback onStep);

    // How a screen opens one of its rows: a row without a panel runs the screen's step at once and
    // gives none; otherwise the always-on-top layer is hidden and the panel stands in the layer at
    // the place every screen uses.
    static std::shared_ptr<TutorialPanel> openRow(engine::Group& layer, int row, Callback sequence);
    static constexpr float PLACE_X = 0.15f;  // of the width
    static constexpr float PLACE_Y = 0.475f; // of the height

    const engine::GroupPtr& group() const { return _group; }
    int row() const;
    int page() const; // from 1
    // What a release on the backdrop does.
    void turnPage();

    static constexpr float BACKDROP_ALPHA = 0.5f;
    static constexpr float FONT_SIZE = 18;
    static constexpr float FIGURE_SIZE = 315;
    static constexpr int FIGURE_POSTERIZE = 9;

private:
    struct State;
    engine::GroupPtr _group;
    std::shared_ptr<State> _state;
};

} // namespace game
