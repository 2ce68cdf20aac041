#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/ui/JobStatusWidget.h"

namespace game {

class Worker;

// The panel under a worker's portrait: idle ("Work"), working (the time left) or done ("Done"),
// and the worker's button. The worker hub calls the state hook that fits on every frame; a hook
// called again in the same state leaves the widget as it was.
class WorkerStatus : public JobStatusWidget {
public:
    enum class State { None, Ready, Working, Done };

    static constexpr const char* WORKING_IMAGE = "UI/Character_Button_Ready Red.png";

    // Builds the widget for the worker into `parent` and sets its first state: done when the job
    // is complete, working while one is held, else ready. The widget reads the worker while it lives
    // (or until forgetWorker), and starts ready again when the worker's world announces its job ended.
    static std::shared_ptr<WorkerStatus> create(const std::shared_ptr<Worker>& worker, engine::Group* parent);

    // Idle: "Work"; a tap opens "WorkerQuestMenu" with {id}.
    void workReady();
    // Working: the time left of the job in its box, the job's skill and region; no tap action.
    void update();
    // Done: "Done" and the exclamation mark; a tap opens "WorkFinishOverlay" with
    // {work (WorkPtr), id (int), statusGroup (this widget)}.
    void workComplete();
    // Removes the exclamation mark and the working box for good.
    void removeExclaim();

    State state() const { return _state; }
    Worker* worker() const { return _worker.lock().get(); }
    void forgetWorker() { _worker.reset(); }

    // The dark box with the job's skill and region.
    engine::GroupPtr workingBox;
    engine::TextPtr typeText;
    engine::TextPtr regionText;

private:
    explicit WorkerStatus(const std::shared_ptr<Worker>& worker);
    void build();
    // The state that fits the worker.
    void refresh();
    void restart() override;
    void showWorkingBox();
    std::weak_ptr<Worker> _worker;
    State _state = State::None;
};

using WorkerStatusPtr = std::shared_ptr<WorkerStatus>;

} // namespace game
