#include "engine/display/DisplayObject.h"
#include "game/economy/Worker.h"
#include "game/base/Layout.h"
#include "game/ui/WorkerStatus.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

Worker::~Worker() {
    if (statusGroup) statusGroup->forgetWorker();
}

void Worker::releaseStatusGroup() {
    if (!statusGroup) return;
    statusGroup->forgetWorker();
    statusGroup->removeSelf();
    statusGroup.reset();
}

void Worker::drawStatusImage() {
    if (!engine::isDisplayObject(graphic)) return;
    if (statusGroup) {
        // One widget per portrait; one left in an older portrait no longer follows this worker.
        if (statusGroup->parent() == graphic.get())
            releaseStatusGroup();
        else
            statusGroup->forgetWorker();
    }
    statusGroup = WorkerStatus::create(*this, graphic.get());
    statusGroup->x = -0.07f * W_;
}

} // namespace game
