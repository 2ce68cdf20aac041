/*
 * Provides the parts and tap handling for panels that show a character's job. A derived class
 * builds the touch area, job box and texts, then changes state through setButtonImage, showText
 * and setVisible and stores its tap action in onCircleEvent. The touch listener hands that action
 * to the tap tracker. listenForDone ties the panel to one bus event, and onEvent calls restart()
 * when the event carries the panel's id.
 */
#include "game/ui/JobStatusWidget.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/ui/DisplayHelpers.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr engine::Color BOX_COLOR{0.08f, 0.07f, 0.06f, 0.85f};

// Places on the portrait frame (106 by 256, centred on the widget's origin).
constexpr float BUTTON_Y = 100;
constexpr float NAME_Y = 55;
constexpr float LEVEL_Y = -70; // above the figure, and below the title bar's counters on a hub
constexpr float JOB_BOX_Y = 52;
constexpr float JOB_BOX_WIDTH = 100;
constexpr float JOB_BOX_HEIGHT = 40;
constexpr float EXCLAIM_X = 42;
constexpr float EXCLAIM_Y = 70;
constexpr float EXCLAIM_SIZE = 50;
constexpr float STATUS_SIZE = 42;
constexpr float NAME_SIZE = 40;
constexpr float LEVEL_SIZE = 36;
constexpr float TIME_SIZE = 42;
constexpr float JOB_TEXT_SIZE = 16;

} // namespace

void JobStatusWidget::openFinishOverlay(const std::string& scene, std::any args) {
    openScreen(scene, {.kind = ScreenKind::Overlay}, std::move(args));
    // Done after the overlay is opened, and skipped when there is no Shell or no global group.
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
}

void JobStatusWidget::setText(engine::TextObject& text, const std::string& value) {
    // States are applied again and again, so an unchanged text is not set anew.
    if (text.text() != value) text.setText(value);
}

void JobStatusWidget::setVisible(const engine::DisplayObjectPtr& obj, bool visible) {
    // Takes empty and removed handles too, so callers need not know whether the mark still exists.
    if (isDisplayObject(obj)) obj->isVisible = visible;
}

// The widget must already be owned by a shared pointer, or shared_from_this() throws; don't call
// this from a constructor.
void JobStatusWidget::buildTouchArea(int id) {
    touchRect = engine::display::newRect(this, 0, BUTTON_Y, TOUCH_WIDTH, TOUCH_HEIGHT);
    touchRect->setFillColor(TapTracker::IDLE_COLOR);
    touchRect->set<int>("id", id);
    // The widget holds touchRect and touchRect holds the listener, so a shared pointer here would
    // close a circle and keep both alive.
    std::weak_ptr<JobStatusWidget> self = std::static_pointer_cast<JobStatusWidget>(shared_from_this());
    touchRect->addTouchListener([self](engine::TouchEvent& event) {
        // The locked pointer keeps the widget alive while the tap is handled, even if the action
        // drops the last other owner. With the widget gone, the touch is not claimed.
        auto widget = self.lock();
        return widget && widget->_tap.handle(event, widget->touchRect, widget->onCircleEvent);
    });
}

// Returns the box hidden and hands its two lines back through the references, so the derived class
// can rewrite them later. The lines sit 9 above and below the centre of the box.
engine::GroupPtr JobStatusWidget::buildJobBox(const std::string& topLine, engine::TextPtr& topText,
                                              engine::TextPtr& bottomText) {
    namespace d = engine::display;
    auto jobBox = d::newGroup(this);
    jobBox->y = JOB_BOX_Y;
    auto box = d::newRoundedRect(jobBox.get(), 0, 0, JOB_BOX_WIDTH, JOB_BOX_HEIGHT, 6);
    box->setFillColor(BOX_COLOR);
    topText = d::newText(jobBox.get(), topLine, 0, -9, textFont, JOB_TEXT_SIZE, 0, engine::TextAlign::Center);
    topText->setFillColor(fontColor);
    bottomText = d::newText(jobBox.get(), "", 0, 9, textFont, JOB_TEXT_SIZE, 0, engine::TextAlign::Center);
    bottomText->setFillColor(fontColor);
    jobBox->isVisible = false;
    return jobBox;
}

void JobStatusWidget::buildTexts(const std::string& name, int level) {
    namespace d = engine::display;
    // The size of 10 is only a start, since showText fits the box to its text. It is created
    // before the texts so that it lies behind them.
    textModal = d::newRoundedRect(this, 0, BUTTON_Y, 10, 10, 6);
    textModal->setFillColor(BOX_COLOR);
    textModal->isVisible = false;
    statusText = d::newBitmapText(this, "", BITMAP_FONT_WORDS, STATUS_SIZE, 0, BUTTON_Y);
    nameText = d::newBitmapText(this, name, BITMAP_FONT_WORDS, NAME_SIZE, 0, NAME_Y);
    levelText = d::newBitmapText(this, std::to_string(level), BITMAP_FONT_NUMBERS, LEVEL_SIZE, 0, LEVEL_Y);
    // Shares its place with statusText, so a state that shows one has to hide the other.
    timeText = d::newBitmapText(this, "", BITMAP_FONT_NUMBERS, TIME_SIZE, 0, BUTTON_Y);
    timeText->isVisible = false;
    exclaim = d::newImageRect(this, EXCLAIM_IMAGE, EXCLAIM_SIZE, EXCLAIM_SIZE);
    // The mark may be missing when its picture does not load.
    if (exclaim) exclaim->x = EXCLAIM_X, exclaim->y = EXCLAIM_Y, exclaim->isVisible = false;
}

void JobStatusWidget::setButtonImage(const char* path) {
    // Every frame asks again: the art is replaced only when the state's picture changes.
    if (isDisplayObject(statusButton) && statusButtonImage == path) return;
    namespace d = engine::display;
    if (statusButton) statusButton->removeSelf();
    statusButtonImage = path;
    engine::DisplayObjectPtr art = d::newImageRect(this, path, BUTTON_WIDTH, BUTTON_HEIGHT);
    // A picture that does not load is replaced by a plain brown plate. Its path is already stored,
    // so loading is not tried again until another picture is asked for.
    if (!art) {
        auto plain = d::newRoundedRect(this, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 8);
        plain->setFillColor(0.3f, 0.24f, 0.2f);
        art = plain;
    }
    art->x = 0, art->y = BUTTON_Y;
    // Below the texts and the touch area.
    art->toBack();
    statusButton = art;
}

void JobStatusWidget::showText(const engine::TextPtr& text, const std::string& value, bool boxed) {
    // Must come before the box is measured, because the box takes its size from the new text: 60
    // by 40 gives a box of 65 by 42.
    setText(*text, value);
    text->isVisible = true;
    textModal->isVisible = boxed;
    if (boxed) {
        textModal->width = text->width + 5;
        textModal->height = text->height + 2;
        textModal->x = text->x, textModal->y = text->y;
    }
}

void JobStatusWidget::removeExclaimAndBox(const engine::GroupPtr& box) {
    // The handles are not cleared, so later code has to test them with isDisplayObject, as
    // setVisible does.
    if (exclaim) exclaim->removeSelf();
    if (box) box->removeSelf();
}

void JobStatusWidget::listenForDone(EventBus* bus, const char* eventName, int id, const char* idKey) {
    // Without a bus the panel still works, but nothing restarts it when the job ends.
    if (!bus) return;
    // onEvent compares against these three fields, so they are filled before the handler is
    // registered.
    _doneEvent = eventName;
    _doneIdKey = idKey;
    _characterId = id;
    bus->registerHandler(_doneEvent, *this);
}

void JobStatusWidget::onEvent(const BusEvent& event) {
    // A panel already off the stage must not build itself again.
    if (event.name != _doneEvent || isRemoved()) return;
    // Other characters' events arrive here too. Data that is not an object is ignored, and a
    // missing id reads as 0, which matches only a panel whose id is 0.
    if (!event.data.is_object() || event.data.value(_doneIdKey, 0) != _characterId) return;
    restart();
}

} // namespace game
