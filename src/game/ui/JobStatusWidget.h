#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/ui/TapTracker.h"

namespace game {

// The panel under a crafter's or a worker's portrait: the button whose art tells the state, the
// status text or the time left in its box, the name, the level, the exclamation mark and the dark
// box that names the job. The subclasses choose the states and what a tap does.
class JobStatusWidget : public engine::Group {
public:
    static constexpr float BUTTON_WIDTH = 91.5f;
    static constexpr float BUTTON_HEIGHT = 47;
    static constexpr float TOUCH_WIDTH = 105;
    static constexpr float TOUCH_HEIGHT = 60;
    static constexpr float MOVE_RELEASE_DISTANCE = TapTracker::MOVE_RELEASE_DISTANCE;
    static constexpr const char* READY_IMAGE = "UI/Character_Button_Select.png";
    static constexpr const char* DONE_IMAGE = "UI/Character_Button_Ready.png";
    static constexpr const char* EXCLAIM_IMAGE = "UI/Exclaim.png";

    // The current button art (replaced, never stacked) and its picture name.
    engine::DisplayObjectPtr statusButton;
    std::string statusButtonImage;
    // The transparent touch area over the button, carrying the crafter's or worker's `id`.
    engine::RectPtr touchRect;
    // The dark box behind the status text or the time.
    engine::RectPtr textModal;
    engine::TextPtr statusText;
    engine::TextPtr nameText;
    engine::TextPtr levelText;
    engine::TextPtr timeText;
    engine::ImagePtr exclaim;
    // What a tap does now; none while the job runs.
    std::function<void()> onCircleEvent;

protected:
    JobStatusWidget() = default;

    // The touch area carrying `id`, with the tap rule.
    void buildTouchArea(int id);
    // The dark job box with its two lines, hidden.
    engine::GroupPtr buildJobBox(const std::string& topLine, engine::TextPtr& topText,
                                 engine::TextPtr& bottomText);
    // The text box, status, name, level and time texts and the hidden mark.
    void buildTexts(const std::string& name, int level);
    void setButtonImage(const char* path);
    void showText(const engine::TextPtr& text, const std::string& value, bool boxed);
    // Removes the exclamation mark and the job box for good.
    void removeExclaimAndBox(const engine::GroupPtr& box);
    void disarm() { _tap.disarm(); }
    // Opens the overlay of a finished job and sends the always-on-top layer behind it.
    static void openFinishOverlay(const std::string& scene, std::any args);

    // Unchanged texts are left alone, so a state applied on every frame does no work.
    static void setText(engine::TextObject& text, const std::string& value);
    static void setVisible(const engine::DisplayObjectPtr& obj, bool visible);

private:
    TapTracker _tap;
};

} // namespace game
