#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

// The centre banner of the battle screen: a text and an underline that come in from opposite
// sides over two dark bands. Its times are scaled by the animation speed.
class BattleText {
public:
    static std::shared_ptr<BattleText> create(engine::Group* group, const std::string& text);
    // Slides in, pauses, slides out; the bands fade after 800 m over (200 + add) m.
    void stageIntro(const std::string& text, double timeMod = 0);
    // Slides in and stays, bands and all.
    void questEnd(const std::string& text, double timeMod = 0);
    void removeSelf();

    engine::GroupPtr group;
    engine::TextPtr text;
    engine::LinePtr underline;
    engine::RectPtr band1, band2;

private:
    void slideIn(const std::string& text, double t1, bool leave, double m);
};

} // namespace game
