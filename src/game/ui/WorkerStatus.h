#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

class Worker;

// The panel under a worker's portrait: idle ("Work"), working (the time left) or done ("Done"),
// and the worker's button. The worker hub calls the state hook that fits on every frame; a hook
// called again in the same state leaves the widget as it was.
class WorkerStatus : public engine::Group {
public:
    enum class State { None, Ready, Working, Done };

    static constexpr float BUTTON_WIDTH = 91.5f;
    static constexpr float BUTTON_HEIGHT = 47;
    static constexpr float TOUCH_WIDTH = 105;
    static constexpr float TOUCH_HEIGHT = 60;
    static constexpr float MOVE_RELEASE_DISTANCE = 40;
    static constexpr const char* READY_IMAGE = "UI/Character_Button_Select.png";
    static constexpr const char* WORKING_IMAGE = "UI/Character_Button_Ready Red.png";
    static constexpr const char* DONE_IMAGE = "UI/Character_Button_Ready.png";
    static constexpr const char* EXCLAIM_IMAGE = "UI/Exclaim.png";

    // Builds the widget for the worker into `parent` and sets its first state: done when the job
    // is complete, working while one is held, else ready. The widget reads the worker until the
    // worker lets it go (forgetWorker).
    static std::shared_ptr<WorkerStatus> create(Worker& worker, engine::Group* parent);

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
    Worker* worker() const { return _worker; }
    void forgetWorker() { _worker = nullptr; }

    // The current button art (replaced, never stacked) and its picture name.
    engine::DisplayObjectPtr statusButton;
    std::string statusButtonImage;
    // The transparent touch area over the button, carrying the worker's `id`.
    engine::RectPtr touchRect;
    // The dark box with the job's skill and region.
    engine::GroupPtr workingBox;
    engine::TextPtr typeText;
    engine::TextPtr regionText;
    // The dark box behind the status text or the time.
    engine::RectPtr textModal;
    engine::TextPtr statusText;
    engine::TextPtr nameText;
    engine::TextPtr levelText;
    engine::TextPtr timeText;
    engine::ImagePtr exclaim;
    // What a tap does now; none while working.
    std::function<void()> onCircleEvent;

private:
    explicit WorkerStatus(Worker& worker);
    void build();
    bool handleTouch(engine::TouchEvent& event);
    void setButtonImage(const char* path);
    void showText(const engine::TextPtr& text, const std::string& value, bool boxed);
    void showWorkingBox();
    Worker* _worker;
    State _state = State::None;
    bool _armed = false;
};

using WorkerStatusPtr = std::shared_ptr<WorkerStatus>;

} // namespace game
