/*
 * Runs a reusable banner whose text enters from the right and whose underline enters from the
 * left. create parks both off screen, and slideIn puts them back there before each run, so one
 * banner can serve several announcements. stageIntro lets them carry on out of the far side and
 * fades the bands, while questEnd leaves everything in place.
 */
#include "game/ui/BattleText.h"

#include "engine/display/Display.h"
#include "engine/time/Easing.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float TEXT_SIZE = 50;
constexpr float TEXT_Y = 0.5f * H_;
constexpr float LINE_Y = 0.6f * H_;
constexpr float LINE_LENGTH = 0.2f * W_;
constexpr float LINE_WIDTH = 5;
constexpr float BAND_Y = 0.53f * H_;
constexpr float BAND_ALPHA = 0.5f;
} // namespace

std::shared_ptr<BattleText> BattleText::create(engine::Group* group, const std::string& label) {
    namespace d = engine::display;
    auto b = std::make_shared<BattleText>();
    b->group = d::newGroup(group);
    b->band1 = d::newRect(b->group.get(), 0.5f * W_, BAND_Y, W_, 0.2f * H_);
    b->band2 = d::newRect(b->group.get(), 0.5f * W_, BAND_Y, W_, 0.3f * H_);
    // Both bands share a centre, so the inner 0.2 H is covered twice and the outer 0.05 H strips
    // once. At alpha 0.5 each, that darkens the middle by 0.75 and the edges by 0.5.
    for (auto& band : {b->band1, b->band2})
        band->setFillColor(0, 0, 0, BAND_ALPHA);
    b->text = d::newText(b->group.get(), label, 1.5f * W_, TEXT_Y, textFont, TEXT_SIZE, 0,
                         engine::TextAlign::Center);
    b->text->setFillColor(fontColor);
    b->underline = d::newLine(b->group.get(), 0, 0, LINE_LENGTH, 0);
    // The line runs from its own origin to the right, so x is its left end. Resting at 0.4 W with
    // a length of 0.2 W, it spans 0.4 W to 0.6 W, centred under the text.
    b->underline->x = -0.5f * W_, b->underline->y = LINE_Y;
    b->underline->strokeWidth = LINE_WIDTH;
    b->underline->setStrokeColor(fontColor);
    return b;
}

void BattleText::slideIn(const std::string& label, double t1, bool leave, double m) {
    text->setText(label);
    text->toFront();
    underline->toFront();
    text->x = 1.5f * W_;
    underline->x = -0.5f * W_;
    // An earlier stageIntro leaves the bands at alpha 0. This is the object's alpha; the fill
    // keeps its own 0.5.
    band1->alpha = band2->alpha = 1;
    const double pause = 100 * m;
    std::weak_ptr<engine::TextObject> weakText = text;
    std::weak_ptr<engine::LineObject> weakLine = underline;
    tween(text,
          {.x = 0.5f * W_, .time = t1, .easing = engine::easing::outQuart, .onComplete = [=] {
               // With leave false the completion does nothing and the text rests at the centre.
               if (auto t = weakText.lock(); t && leave)
                   tween(t,
                         {.x = -0.5f * W_, .time = t1, .delay = pause, .easing = engine::easing::inOutQuint});
           }});
    tween(underline,
          {.x = 0.4f * W_, .time = t1, .easing = engine::easing::outQuart, .onComplete = [=] {
               if (auto l = weakLine.lock(); l && leave)
                   tween(l,
                         {.x = 1.4f * W_, .time = t1, .delay = pause, .easing = engine::easing::inOutQuint});
           }});
}

void BattleText::stageIntro(const std::string& label, double timeMod) {
    const double m = battleSpeed();
    // With m 1 and timeMod 0 the text arrives at 500 ms, waits until 600 and is gone by 1100,
    // while the bands fade from 800 to 1000. timeMod lengthens each slide and the fade but not the
    // pauses.
    slideIn(label, (500 + timeMod) * m, true, m);
    for (auto& band : {band1, band2})
        tween(band, {.alpha = 0.f, .time = (200 + timeMod) * m, .delay = 800 * m});
}

void BattleText::questEnd(const std::string& label, double timeMod) {
    const double m = battleSpeed();
    slideIn(label, (500 + timeMod) * m, false, m);
}

void BattleText::removeSelf() {
    if (group) group->removeSelf();
}

} // namespace game
