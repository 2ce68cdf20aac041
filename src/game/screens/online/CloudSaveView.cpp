#include "game/screens/online/CloudSaveView.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"

namespace game {

namespace {
constexpr float PANEL_W = 0.6f * W_, PANEL_H = 0.6f * H_;
constexpr float TITLE_Y = 0.3f * H_;
constexpr float TITLE_SIZE = 40;
} // namespace

CloudSaveView::CloudSaveView(Params params) : _params(std::move(params)) {}

CloudSaveView::~CloudSaveView() {
    if (_group) _group->removeSelf();
}

void CloudSaveView::show() {
    namespace d = engine::display;
    if (_group || !_params.parent) return;
    _group = d::newGroup(_params.parent);
    ModalBackdrop::create(_group.get(), [this](engine::TouchEvent& e) {
        if (e.phase == "ended") removeSelf();
        return true;
    });
    auto panel = d::newRoundedRect(_group.get(), W_ / 2, H_ / 2, PANEL_W, PANEL_H, 12);
    panel->setFillColor(0.12f, 0.1f, 0.09f, 0.95f);
    panel->addTouchListener(blockTouch);
    auto title = d::newText(_group.get(), "Cloud Save", W_ / 2, TITLE_Y, titleFont, TITLE_SIZE);
    title->setFillColor(fontColor);
}

void CloudSaveView::removeSelf() {
    if (!_group) return;
    auto group = std::move(_group);
    group->removeSelf();
    if (auto onClose = std::move(_params.onClose)) onClose();
}

} // namespace game
