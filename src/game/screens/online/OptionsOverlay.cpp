/*
 * Draws the options overlay and applies its settings. When shown, it reads the current settings
 * into texts, builds the panel, rows and links from them, and then starts the entrance motion. A
 * tap on a setting changes the shared game object, and relabel carries the new value back to the
 * rows and saves it. The cloud save panel and the credits are sub-panels that hide the title and
 * links while open and bring them back on closing.
 */
#include "game/screens/online/OptionsOverlay.h"

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Json.h"
#include "engine/system/Opener.h"
#include "engine/time/Transitions.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/online/CloudService.h"
#include "game/online/NotificationsService.h"
#include "game/screens/online/CloudSaveView.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/ModalEntrance.h"
#include "game/ui/Motion.h"
#include "game/ui/OptionsRow.h"
#include "game/ui/PictureButton.h"
#include "game/ui/RectButton.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

namespace d = engine::display;

constexpr const char* PANEL_PICTURE = "UI/UI Overlay.png";
constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL{0.82f, 0.9f};
constexpr Spot TITLE{0.5f, 0.14f};
constexpr Extent TITLE_PLATE{0.3f, 0.13f};
constexpr float TITLE_SIZE = 45;
constexpr Spot VERSION{0.14f, 0.1f};
constexpr float VERSION_SIZE = 16;
constexpr Spot CLOUD{0.76f, 0.14f};
constexpr float CLOUD_TEXT_SIZE = 35;
// Rows and links are placed by fractions of W_ and H_, so 0.42 of a width of 1000 gives x = 420.
// Both columns share the heights in ROW_Y.
constexpr float LEFT_COLUMN = 0.42f, RIGHT_COLUMN = 0.84f;
constexpr float ROW_Y[3] = {0.34f, 0.5f, 0.66f};
constexpr float LINK_SIZE = 48;
constexpr float LINK_Y = 0.83f;
constexpr float LINK_X[3] = {0.4f, 0.5f, 0.6f};
// The credits.
constexpr Extent CREDITS_PANEL{0.75f, 0.7f};
constexpr Spot CREDITS_TITLE{0.5f, 0.25f};
constexpr Spot CREDITS_LEFT{0.3f, 0.5f};
constexpr float CREDITS_RIGHT_X = 0.67f, CREDITS_RIGHT_TOP = 0.4f, CREDITS_RIGHT_STEP = 0.1f;
constexpr float CREDITS_SIZE = 18;
constexpr Spot CREDITS_ATTRIBUTION{0.5f, 0.8f};
constexpr float ATTRIBUTION_SIZE = 12;

// An environment variable that is set but empty counts as unset and gives the fallback.
std::string setting(const char* name, const char* fallback) {
    const char* env = std::getenv(name);
    return env && *env ? env : fallback;
}

void open(const std::string& address) {
    playClick();
    engine::Opener::open(address);
}

// A tap that ends on the button.
TouchFunction onEnded(std::function<void()> action) {
    // Other phases are consumed as well, so a touch that starts on the button does not reach what
    // lies beneath it.
    return [action = std::move(action)](engine::TouchEvent& e) {
        if (e.phase == "ended") action();
        return true;
    };
}

} // namespace

std::string OptionsOverlay::privacyAddress() {
    return setting("BRANNOCK_PRIVACY_URL", "https://brannock-heroes.example/privacy");
}
std::string OptionsOverlay::chatAddress() {
    return setting("BRANNOCK_CHAT_URL", "https://chat.brannock-heroes.example/invite");
}
std::string OptionsOverlay::forumAddress() {
    return setting("BRANNOCK_FORUM_URL", "https://forum.brannock-heroes.example/");
}
std::string OptionsOverlay::socialAddress() {
    return setting("BRANNOCK_SOCIAL_URL", "https://social.brannock-heroes.example/brannock");
}

// The order matters to showCredits: the first line stands on the left, the last is the attribution
// at the bottom, and those between form the right column. The array is built at the first call and
// shared from then on.
const std::array<std::string, 6>& OptionsOverlay::credits() {
    // The last line is the icon set's attribution, which its licence asks for wherever it is shown.
    static const std::array<std::string, 6> lines = {
        "Design - The Brannock Team",
        "Programming - The Brannock Team",
        "Art - Game Icons, CC BY 3.0",
        "Music - The Lantern Players",
        "Testing - Our Open Beta Players",
        "Icons by Lorc, Delapouite and contributors (game-icons.net), CC BY 3.0, tinted and composed"};
    return lines;
}

OptionsOverlay::OptionsOverlay() {
    // The back key closes a sub-panel first.
    backFunction = [this] {
        if (_cloudSaveView) {
            // This copy keeps the panel alive through removeSelf, whose close callback clears
            // _cloudSaveView. The reset below also covers a panel that was already hidden, for
            // which the callback does not run again.
            auto view = _cloudSaveView;
            view->removeSelf();
            _cloudSaveView.reset();
            return true;
        }
        if (_credits) {
            closeCredits();
            return true;
        }
        return false;
    };
}

OptionsOverlay::~OptionsOverlay() = default;

// Acts on the "will" phase alone, so one showing builds the content once. The order counts: the
// rows are created with the texts from setOptions, and the transitions need the panel and groups
// from loadGraphics.
void OptionsOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    setOptions();
    loadGraphics();
    loadTransitions();
}

// The credits hang on the stage and not in this overlay's view, so they would stay on screen if
// they were not closed here.
void OptionsOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // Closing the overlay takes the credits with it.
    if (_credits) closeCredits();
}

void OptionsOverlay::setOptions() {
    _soundText = Game().playMusic ? "On" : "Off";
    _notificationText = Game().notifications ? "On" : "Off";
}

// Speeds count from 1, so speed 1 gives texts[0]. A value below 1 or above the number of texts
// falls back to the second text, which therefore has to exist.
std::string OptionsOverlay::getAnimationText() {
    const auto& texts = DEFAULT::animationTexts();
    const int speed = Game().animationSpeed;
    return speed >= 1 && speed <= int(texts.size()) ? texts[size_t(speed - 1)] : texts[1];
}

// Called after a setting has changed: it reads the game object again, updates whichever rows exist
// and saves. Handlers must change the setting before calling it.
void OptionsOverlay::relabel() {
    setOptions();
    if (_soundRow) _soundRow->changeText(_soundText);
    if (_noticeRow) _noticeRow->changeText(_notificationText);
    if (_speedRow) _speedRow->changeText(getAnimationText());
    saveOptions();
}

void OptionsOverlay::saveOptions() {
    // Saving is an optional hook of the shell; without it a change lasts in memory only.
    if (auto* app = Shell::currentPtr(); app && app->services.saveOptions) app->services.saveOptions();
}

void OptionsOverlay::loadGraphics() {
    auto* v = view().get();
    shade(ModalBackdrop::DEFAULT_ALPHA);
    // If the picture cannot be made, a plain drawn panel takes its place, so _panel is set for the
    // touch block and the entrance motion either way.
    if (auto p = d::newImageRect(v, PANEL_PICTURE, PANEL.px(), PANEL.py())) {
        p->x = CENTRE.px(), p->y = CENTRE.py();
        _panel = p;
    } else {
        _panel = panel(CENTRE, PANEL, {0.12f, 0.1f, 0.09f, 0.95f}, 10);
    }
    _panel->addTouchListener(blockTouch);

    label("v" + engine::dumpJson(engine::Json(Game().version)), VERSION, textFont, VERSION_SIZE, 0,
          engine::TextAlign::Left, v);
    // The order of creation sets the stacking. The cloud group comes last, so the cloud save panel
    // covers the rows, which stay visible while it is open.
    _rowsGroup = d::newGroup(v);
    _titleGroup = d::newGroup(v);
    _linksGroup = d::newGroup(v);
    _cloudGroup = d::newGroup(v);

    panel(TITLE, TITLE_PLATE, {0, 0, 0, 0.6f}, 10, _titleGroup.get());
    label("Options", TITLE, titleFont, TITLE_SIZE, 0, engine::TextAlign::Center, _titleGroup.get());

    auto* app = Shell::currentPtr();
    // The button is left out when NOCLOUD is set or the service reports itself disabled. It sits
    // in the title group, so hideTitle takes it away along with the title.
    const bool noCloud = NOCLOUD || (app && app->services.cloud &&
                                     app->services.cloud->status == CloudService::Status::Disabled);
    if (!noCloud)
        button(
            CLOUD, "Cloud Save", [this] { openCloudSaveView(); }, "", CLOUD_TEXT_SIZE, _titleGroup.get());

    auto* rows = _rowsGroup.get();
    const float left = LEFT_COLUMN * W_, right = RIGHT_COLUMN * W_;
    _soundRow = OptionsRow::create(left, ROW_Y[0] * H_, rows, onEnded([this] {
                                       playClick();
                                       GameObject& g = Game();
                                       g.playMusic = !g.playMusic;
                                       // The flag is flipped first, so the volume follows the new
                                       // value: 1 when sound has just been turned on, 0 when it
                                       // has been turned off.
                                       if (auto* rt = engine::Runtime::current())
                                           rt->audio().setMasterVolume(g.playMusic ? 1 : 0);
                                       relabel();
                                   }),
                                   "Sound", _soundText);
    _noticeRow = OptionsRow::create(left, ROW_Y[1] * H_, rows, onEnded([this] {
                                        playClick();
                                        // Exactly one branch runs, the service's own toggle if
                                        // there is a service and a direct flip otherwise. relabel
                                        // then reads Game().notifications in both cases.
                                        if (auto* a = Shell::currentPtr(); a && a->services.notifications)
                                            a->services.notifications->toogleGameSetting();
                                        else
                                            Game().notifications = !Game().notifications;
                                        relabel();
                                    }),
                                    "Notification", _notificationText);
    _speedRow = OptionsRow::create(left, ROW_Y[2] * H_, rows, onEnded([this] {
                                       playClick();
                                       Game().updateSpeedMod(true);
                                       relabel();
                                   }),
                                   "Animation", getAnimationText());

    // The right column's rows are not kept as members because their texts do not change.
    OptionsRow::create(right, ROW_Y[0] * H_, rows, onEnded([] {
                           playClick();
                           if (auto* a = Shell::currentPtr(); a && a->services.sendSupportEmail)
                               a->services.sendSupportEmail();
                       }),
                       "Bug Report", "Send");
    OptionsRow::create(right, ROW_Y[1] * H_, rows, onEnded([] { open(privacyAddress()); }), "Privacy",
                       "View");
    OptionsRow::create(right, ROW_Y[2] * H_, rows, onEnded([this] {
                           playClick();
                           showCredits();
                       }),
                       "Credits", "View");

    // The table holds functions rather than addresses, so the environment is read when a link is
    // tapped, not when the overlay is built.
    const struct {
        const char* name;
        std::string (*address)();
    } links[3] = {{"Discord", chatAddress}, {"Reddit", forumAddress}, {"Twitter", socialAddress}};
    for (int i = 0; i < 3; ++i) {
        // The same base names both pictures: ".png" is added for the normal state and "_Over.png"
        // for the other.
        const std::string base = std::string("UI/") + links[i].name + "_Button";
        // Copied out because the table is a local and the handler outlives it.
        auto address = links[i].address;
        auto b = PictureButton::create(LINK_X[i] * W_, LINK_Y * H_, _linksGroup.get(), base + ".png",
                                       base + "_Over.png", LINK_SIZE, LINK_SIZE,
                                       onEnded([address] { open(address()); }));
        b->set<std::string>("tag", links[i].name);
    }
}

void OptionsOverlay::loadTransitions() {
    ModalEntrance::play(_panel, {_rowsGroup, _linksGroup}, _titleGroup);
}

// Used by both sub-panels. The rows are left visible, and showTitle must follow when the sub-panel
// closes.
void OptionsOverlay::hideTitle() {
    _titleGroup->isVisible = false;
    _linksGroup->isVisible = false;
}

void OptionsOverlay::showTitle() {
    _titleGroup->isVisible = true;
    _linksGroup->isVisible = true;
}

void OptionsOverlay::openCloudSaveView() {
    playClick();
    hideTitle();
    // Closing the panel shows the title again and forgets the panel.
    _cloudSaveView = std::make_shared<CloudSaveView>(CloudSaveView::Params{_cloudGroup.get(), [this] {
                                                                               showTitle();
                                                                               // This comes after showTitle because it may drop the
                                                                               // last reference to the panel, and the callback now
                                                                               // running is destroyed with it.
                                                                               _cloudSaveView.reset();
                                                                           }});
    _cloudSaveView->show();
}

void OptionsOverlay::showCredits() {
    // A second call while the credits are open would otherwise replace the group and leave the
    // first one on the stage.
    if (_credits) return;
    hideTitle();
    // Above everything on screen, the title bar layer included.
    auto& stage = engine::Core::get().stage();
    _credits = d::newGroup(&stage);
    ModalBackdrop::create(_credits.get(), [this](engine::TouchEvent& e) {
        if (e.phase == "ended") closeCredits();
        return true;
    });
    // Taps on the credits panel stop here; one that reached the backdrop would close it.
    panel(CENTRE, CREDITS_PANEL, {0.1f, 0.08f, 0.07f, 0.97f}, 12, _credits.get())
        ->addTouchListener(blockTouch);
    panel(CREDITS_TITLE, TITLE_PLATE, {0, 0, 0, 0.6f}, 10, _credits.get());
    label("Credits", CREDITS_TITLE, titleFont, TITLE_SIZE, 0, engine::TextAlign::Center, _credits.get());
    const auto& lines = credits();
    label(lines[0], CREDITS_LEFT, textFont, CREDITS_SIZE, 0, engine::TextAlign::Center, _credits.get());
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        label(lines[i], Spot{CREDITS_RIGHT_X, CREDITS_RIGHT_TOP + CREDITS_RIGHT_STEP * float(i - 1)},
              textFont, CREDITS_SIZE, 0, engine::TextAlign::Center, _credits.get());
    label(lines.back(), CREDITS_ATTRIBUTION, textFont, ATTRIBUTION_SIZE, 0, engine::TextAlign::Center,
          _credits.get());
}

void OptionsOverlay::closeCredits() {
    if (!_credits) return;
    // Moving the pointer out empties _credits before the group is removed, so a nested call
    // returns at the check above, while the local keeps the group alive until removal is done.
    auto credits = std::move(_credits);
    credits->removeSelf();
    showTitle();
}

} // namespace game
