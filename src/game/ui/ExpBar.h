#pragma once
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"

namespace game {

// An experience bar: fill inside the border (184 by 35 by default), growing from its left end,
// and "Max Level" over it at the level cap.
class ExpBar {
public:
    static constexpr float WIDTH = 184;
    static constexpr float HEIGHT = 35;
    static constexpr const char* BACKGROUND = "UI/Exp_Background.png";
    static constexpr const char* FILL = "UI/Exp_Fill.png";
    static constexpr const char* BORDER = "UI/Exp_Border.png";

    ExpBar(engine::Group* parent, float x, float y, double fraction, bool maxLevel, float width = WIDTH,
           float height = HEIGHT);

    // 0 to 1, at once.
    void setFraction(double fraction);
    // The fill's width for a fraction.
    float widthFor(double fraction) const;
    void showMax(bool shown);

    const engine::GroupPtr& group() const { return _group; }
    const engine::ImagePtr& fill() const { return _fill; }
    double fraction() const;

private:
    engine::GroupPtr _group;
    engine::ImagePtr _fill;
    engine::TextPtr _max;
    float _width;
};

} // namespace game
