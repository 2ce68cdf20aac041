// The display side of Crafter: its status widget.
#include "engine/display/DisplayObject.h"
#include "game/economy/Crafter.h"
#include "game/base/Layout.h"
#include "game/ui/CrafterStatus.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

Crafter::~Crafter() {
    if (statusGroup) statusGroup->forgetCrafter();
}

void Crafter::releaseStatusGroup() {
    if (!statusGroup) return;
    statusGroup->forgetCrafter();
    statusGroup->removeSelf();
    statusGroup.reset();
}

std::shared_ptr<CrafterStatus> Crafter::drawStatusImage() {
    if (!engine::isDisplayObject(graphic)) return nullptr;
    if (statusGroup) {
        // One widget per portrait; one left in an older portrait no longer follows this crafter.
        if (statusGroup->parent() == graphic.get())
            releaseStatusGroup();
        else
            statusGroup->forgetCrafter();
    }
    statusGroup = CrafterStatus::create(*this, graphic.get());
    // Under the portrait button, which sits 0.07 W left of the portrait's origin.
    statusGroup->x = -0.07f * W_;
    return statusGroup;
}

void Crafter::craftComplete() {
    craftItem.reset();
    hasCraft = false;
    // The old widget goes; the new one, when the portrait is still shown, starts idle.
    releaseStatusGroup();
    drawStatusImage();
}

} // namespace game
