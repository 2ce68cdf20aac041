#include "game/ui/AutoButton.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/base/UIData.h"

namespace game {

namespace {
constexpr float RADIUS = 10;
constexpr float BOX_ALPHA = 0.8f;
constexpr float TEXT_SIZE = 14;
constexpr float TOUCH_ALPHA = 0.01f;
constexpr float PRESSED_ALPHA = 0.2f;
} // namespace

std::shared_ptr<AutoButton> AutoButton::create(const Params& p) {
    namespace d = engine::display;
    auto b = std::make_shared<AutoButton>();
    b->box = d::newRoundedRect(p.parent, p.x, p.y, p.width, p.height, RADIUS);
    b->box->setFillColor(0, 0, 0, BOX_ALPHA);
    b->text = d::newText(p.parent, "Auto", p.x, p.y, textFont, TEXT_SIZE, 0, engine::TextAlign::Center);
    b->text->setFillColor(fontColor);
    b->touchArea = d::newRoundedRect(p.parent, p.x, p.y, p.width, p.height, RADIUS);
    b->touchArea->setFillColor(1, 1, 1, TOUCH_ALPHA);
    std::weak_ptr<engine::RectObject> weakArea = b->touchArea;
    auto onRelease = p.onRelease;
    b->touchArea->addTouchListener([weakArea, onRelease](engine::TouchEvent& e) {
        auto area = weakArea.lock();
        if (!area) return true;
        if (e.phase == "began") {
            area->setFillColor(1, 1, 0, PRESSED_ALPHA);
            if (auto* core = engine::Core::current()) core->stage().setFocus(area, e.id);
        } else if (e.phase == "ended" || e.phase == "cancelled") {
            area->setFillColor(1, 1, 1, TOUCH_ALPHA);
            if (auto* core = engine::Core::current()) core->stage().setFocus(nullptr, e.id);
            if (e.phase == "ended" && area->hitContent(e.x, e.y) && onRelease) onRelease();
        }
        return true;
    });
    return b;
}

void AutoButton::setTextColor(bool isAutoEnabled) {
    text->setFillColor(isAutoEnabled ? colorTable("Red").value_or(fontColor) : fontColor);
}

} // namespace game
