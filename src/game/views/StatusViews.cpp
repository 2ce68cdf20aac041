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

template <class Widget, class Character>
std::shared_ptr<Widget> drawInto(const std::shared_ptr<Character>& character,
                                 const engine::GroupPtr& portrait) {
    if (!character || !engine::isDisplayObject(portrait)) return nullptr;
    releaseWidgets<Widget>(*portrait);
    auto widget = Widget::create(character, portrait.get());
    // Under the portrait button, which sits 0.07 W left of the portrait's origin.
    widget->x = -0.07f * W_;
    return widget;
}

} // namespace

CrafterStatusPtr drawStatusImage(const CrafterPtr& crafter, const engine::GroupPtr& portrait) {
    return drawInto<CrafterStatus>(crafter, portrait);
}

WorkerStatusPtr drawStatusImage(const WorkerPtr& worker, const engine::GroupPtr& portrait) {
    return drawInto<WorkerStatus>(worker, portrait);
}

} // namespace game
