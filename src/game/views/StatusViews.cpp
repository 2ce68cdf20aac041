#include "game/views/StatusViews.h"

#include <type_traits>
#include <vector>

#include "game/base/Layout.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

namespace {

// Removes the widgets of that kind already in the portrait; they no longer follow their character.
template <class Widget> void releaseWidgets(engine::Group& portrait) {
    std::vector<std::shared_ptr<Widget>> old;
    for (const auto& child : portrait.children())
        if (auto widget = std::dynamic_pointer_cast<Widget>(child)) old.push_back(widget);
    for (const auto& widget : old) {
        if constexpr (std::is_same_v<Widget, CrafterStatus>)
            widget->forgetCrafter();
        else
            widget->forgetWorker();
        widget->removeSelf();
    }
}

} // namespace

CrafterStatusPtr drawStatusImage(const CrafterPtr& crafter, const engine::GroupPtr& portrait) {
    if (!crafter || !engine::isDisplayObject(portrait)) return nullptr;
    releaseWidgets<CrafterStatus>(*portrait);
    auto widget = CrafterStatus::create(crafter, portrait.get());
    // Under the portrait button, which sits 0.07 W left of the portrait's origin.
    widget->x = -0.07f * W_;
    return widget;
}

WorkerStatusPtr drawStatusImage(const WorkerPtr& worker, const engine::GroupPtr& portrait) {
    if (!worker || !engine::isDisplayObject(portrait)) return nullptr;
    releaseWidgets<WorkerStatus>(*portrait);
    auto widget = WorkerStatus::create(worker, portrait.get());
    widget->x = -0.07f * W_;
    return widget;
}

} // namespace game
