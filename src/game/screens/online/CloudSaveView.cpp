/*
 * Runs the cloud save panel as a small state machine. changeAccordingToService reads the cloud
 * service and the request flags in state, picks a view by name, and createOrShowView builds that
 * view once and sets it up again at each showing. A tap or a submitted field calls the service and
 * then changeAccordingToService, which shows the waiting view while a request is pending and picks
 * again through delayedScreenChange once it settles. Native text fields sit outside the views'
 * groups, so they are cleared separately. Callbacks that may run late test the shared _alive flag
 * first.
 */
#include "game/screens/online/CloudSaveView.h"

#include <chrono>
#include <cstdio>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/system/Console.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/online/CloudService.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/OptionsRow.h"
#include "game/ui/RectButton.h"
#include "game/world/GameObject.h"

namespace game {

namespace {
constexpr float CX = W_ / 2;
constexpr float PANEL_Y = 200;
constexpr float PANEL_W = 440;
constexpr float PANEL_H = 320;
constexpr engine::Color PANEL_COLOR{0.12f, 0.1f, 0.09f, 1};
constexpr float TITLE_Y = 64;
constexpr float TITLE_SIZE = 30;
constexpr float TEXT_SIZE = 20;
constexpr float SMALL_SIZE = 14;
constexpr float WRAP = 380;
constexpr float LABEL_X = CX - 200; // left edge of the field captions
// Measured from its centre, a field runs from CX - 65 to CX + 185. A caption starting at CX - 200
// therefore has 135 units before it meets the field, and the field ends inside the panel's right
// edge at CX + 220.
constexpr float FIELD_X = CX + 60;
constexpr float FIELD_W = 250;
constexpr float FIELD_H = 28;
constexpr float ROW_X = CX + 150;
constexpr engine::Color ERROR_COLOR{1, 0.45f, 0.4f, 1};
constexpr engine::Color OLDER_COLOR{1, 0.6f, 0.1f, 1};
constexpr engine::Color NEWER_COLOR{1, 0.2f, 0.2f, 1};
constexpr engine::Color FIELD_TEXT{0.1f, 0.08f, 0.06f, 1};

// Names the views that a tap outside the panel backs out of instead of closing the panel.
// loadConfirm has no text fields but belongs here too, so that tap declines the restore.
bool isForm(const std::string& name) {
    return name == "login" || name == "register" || name == "resetPassword" || name == "loadConfirm";
}

// Fills up to four %s marks from left to right. Parts left over are ignored, and a mark beyond the
// given parts becomes empty text. With "[v%s/%s]", "7" and "1.20" the passes give "[v7/%s]", then
// "[v7/1.20]", and the third finds no mark and stops. Every search starts from the front, so a
// part that itself contains %s would swallow the next one.
std::string fill(const char* pattern, const std::string& a, const std::string& b, const std::string& c = "",
                 const std::string& d = "") {
    std::string out = pattern;
    for (const std::string* part : {&a, &b, &c, &d}) {
        const std::size_t at = out.find("%s");
        if (at == std::string::npos) break;
        out.replace(at, 2, *part);
    }
    return out;
}

// Two decimals are kept, so 1.5 reads "1.50". snprintf cuts an overlong number at the end of the
// buffer.
std::string versionText(double version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", version);
    return text;
}
} // namespace

// Makes just the empty group; nothing is drawn until show() runs.
CloudSaveView::CloudSaveView(Params params)
    : parentGroup(params.parent), onCloseCallback(std::move(params.onClose)) {
    view = engine::display::newGroup(parentGroup);
}

// Handles an owner that drops the panel without calling removeSelf, and does not run onClose.
// Clearing the flag comes first: callbacks still held elsewhere own a share of it and read it
// before they touch a member.
CloudSaveView::~CloudSaveView() {
    *_alive = false;
    _delayed.cancel();
    clearNativeInputs();
    if (view) view->removeSelf();
}

// Looked up afresh at each use. The result is null without a shell or a cloud service, so callers
// test it.
CloudService* CloudSaveView::cloud() const {
    Shell* shell = Shell::currentPtr();
    return shell ? shell->services.cloud : nullptr;
}

void CloudSaveView::show() {
    namespace d = engine::display;
    // The backdrop is created first so that it lies behind the panel. It consumes every phase of a
    // touch but acts on the end of one.
    ModalBackdrop::create(view.get(), [this](engine::TouchEvent& e) {
        if (e.phase == "ended") closeHandler();
        return true;
    });
    auto panel = d::newRoundedRect(view.get(), CX, PANEL_Y, PANEL_W, PANEL_H, 10);
    panel->setFillColor(PANEL_COLOR);
    // Without this listener a tap on the bare panel would fall through to the backdrop and close
    // the view.
    panel->addTouchListener([](engine::TouchEvent&) { return true; });
    auto title = d::newText(view.get(), "Cloud Save", CX, TITLE_Y, titleFont, TITLE_SIZE);
    title->setFillColor(fontColor);
    changeAccordingToService();
}

// isHidden is set before anything is torn down, so a repeated call returns at once and late screen
// changes stop at their own check of it.
void CloudSaveView::removeSelf() {
    if (isHidden) return;
    isHidden = true;
    _delayed.cancel();
    clearNativeInputs();
    if (view) view->removeSelf();
    view.reset();
    childViews.clear();
    // This stays the last statement because the callback may release the owner's reference and
    // destroy this object. closeHandler likewise touches no member after calling removeSelf.
    if (onCloseCallback) onCloseCallback();
}

// From a form this goes back to whatever view the service's state calls for. The flag that opened
// the form was cleared when it was shown, so the same form is not picked again. From any other
// view it closes the panel.
bool CloudSaveView::closeHandler() {
    if (isForm(activeView)) {
        clearNativeInputs();
        changeAccordingToService();
    } else {
        removeSelf();
    }
    return true;
}

void CloudSaveView::changeAccordingToService() {
    if (isHidden) return;
    // On the first call activeView is empty and matches no view, so there is nothing to hide.
    if (auto it = childViews.find(activeView); it != childViews.end()) it->second.group->isVisible = false;
    CloudService* c = cloud();
    if (!c) return;
    // This branch returns with state untouched. The flags, the error slot and the remembered email
    // must survive the wait, because they decide which view follows it.
    if (c->hasPendingRequest()) {
        createOrShowView("pending");
        auto alive = _alive;
        // Success and failure take the same path; the kind of value received decides later whether
        // an error is shown.
        c->pendingRequest->next(
            [this, alive](const engine::Json& v) {
                if (*alive) delayedScreenChange(v);
            },
            [this, alive](const engine::Json& v) {
                if (*alive) delayedScreenChange(v);
            });
        return;
    }
    // The first match wins. A requested restore comes before the offline and login checks, and
    // being logged in comes before the form flags. After a failed login, loginPending brings the
    // login form back, while after a successful one the same flag is passed over in favour of
    // manageCloud.
    if (state.loadBackupPending)
        createOrShowView("loadConfirm");
    else if (c->networkStatus == CloudService::OFFLINE)
        createOrShowView("offline");
    else if (c->accountService.loginStatus == AccountService::LOGGED_IN)
        createOrShowView("manageCloud");
    else if (state.loginPending)
        createOrShowView("login");
    else if (state.registrationPending)
        createOrShowView("register");
    else if (state.resetPasswordPending)
        createOrShowView("resetPassword");
    else
        createOrShowView("loginRegister");
    // Requests also settle with values that are not text, and those are not errors. This must
    // follow createOrShowView, which empties the error line.
    if (state.currentError.is_string()) showError(state.currentError.get<std::string>());
    // Makes each flag, error and remembered email count for one choice of view. It comes last
    // because registerSetup reads _tempEmail while the view is being set up.
    state = State{};
}

// Keeps the settled value and leaves the switch of view to a timer, so the service has finished
// its own callback before the panel questions it again.
void CloudSaveView::delayedScreenChange(const engine::Json& value) {
    if (isHidden) return;
    state.currentError = value;
    auto alive = _alive;
    engine::Core* core = engine::Core::current();
    if (!core) return;
    _delayed = core->timers().performWithDelay(1, [this, alive] {
        // The two tests cover different cases: _alive a destroyed panel, isHidden one that was
        // closed but is still held by someone.
        if (*alive && !isHidden) changeAccordingToService();
    });
}

// A view is built the first time its name comes up and afterwards just shown again. Whatever can
// differ between showings therefore belongs in setup, not in build.
void CloudSaveView::createOrShowView(const std::string& name) {
    auto it = childViews.find(name);
    if (it == childViews.end()) {
        ChildView v;
        v.group = engine::display::newGroup(view.get());
        build(name, v);
        it = childViews.emplace(name, std::move(v)).first;
    } else {
        it->second.group->isVisible = true;
        // This runs before setup, so text fields that setup adds to the panel's group end up in
        // front of the view.
        it->second.group->toFront();
    }
    setup(name, it->second);
    activeView = name;
    // Drops the message of an earlier attempt. A caller with a new error has to show it after this
    // call.
    if (it->second._errText) it->second._errText->setText("");
}

// Views without an error line, such as loginRegister or loadConfirm, send the message to the
// console.
void CloudSaveView::showError(const std::string& message) {
    auto it = childViews.find(activeView);
    if (it != childViews.end() && it->second._errText) {
        it->second._errText->setText(message);
        return;
    }
    engine::Console::print("cloud error: " + message);
}

// Focus is dropped while the fields are still listed, so the stage is not left with keyboard focus
// on a field that has been removed.
void CloudSaveView::clearNativeInputs() {
    dropKeyboardFocus();
    for (auto& f : nativeInputs)
        f->removeSelf();
    nativeInputs.clear();
}

// ---- the views ----

engine::TextPtr CloudSaveView::text(ChildView& v, const std::string& content, float x, float y, float size,
                                    float wrap) {
    auto t = engine::display::newText(v.group.get(), content, x, y, textFont, size, wrap,
                                      wrap > 0 ? engine::TextAlign::Center : engine::TextAlign::Left);
    // Unwrapped text is anchored at its left edge, which makes x the start of a caption. Wrapped
    // text keeps its default anchor and is aligned to the centre.
    if (wrap == 0) t->anchorX = 0;
    t->setFillColor(fontColor);
    v.texts.push_back(t);
    return t;
}

engine::TextPtr CloudSaveView::errorLine(ChildView& v, float y) {
    v._errText = engine::display::newText(v.group.get(), "", CX, y, textFont, SMALL_SIZE);
    v._errText->setFillColor(ERROR_COLOR);
    return v._errText;
}

std::shared_ptr<RectButton> CloudSaveView::button(ChildView& v, float x, float y, const std::string& label,
                                                  std::function<void()> action) {
    // The flag is tested at tap time, so an action may use this without a check of its own.
    auto alive = _alive;
    return RectButton::create(
        x, y, v.group.get(), "",
        [action = std::move(action), alive](engine::TouchEvent& e) {
            if (e.phase == "ended" && *alive) action();
            return true;
        },
        label, 30);
}

// The field is added to the panel's group rather than to a view's, so hiding the view does not
// hide it. The order of calls sets the index that fieldText and focus use.
engine::TextFieldPtr CloudSaveView::field(float x, float y, engine::TextField::Mode mode,
                                          const std::string& value) {
    auto f = engine::display::newTextField(view.get(), x, y, FIELD_W, FIELD_H);
    f->mode = mode;
    f->text = value;
    f->font = textFont;
    f->fontSize = SMALL_SIZE;
    f->textColor = FIELD_TEXT;
    if (mode == engine::TextField::Mode::Email) f->placeholder = EMAIL_PLACEHOLDER;
    nativeInputs.push_back(f);
    return f;
}

// Returns a copy, which stays usable after the fields are cleared. An index past the end gives
// empty text.
std::string CloudSaveView::fieldText(std::size_t index) const {
    return index < nativeInputs.size() ? nativeInputs[index]->text : std::string();
}

void CloudSaveView::dropKeyboardFocus() {
    engine::Core* core = engine::Core::current();
    if (!core) return;
    auto& stage = core->stage();
    // Focus held by something outside this panel is left alone.
    for (auto& f : nativeInputs)
        if (stage.keyboardFocus() == f) stage.setKeyboardFocus(nullptr);
}

void CloudSaveView::focus(std::size_t index) {
    if (index < nativeInputs.size()) engine::Core::get().stage().setKeyboardFocus(nativeInputs[index]);
}

// v is still a local of createOrShowView here and moves into the map afterwards, so a button's
// action must capture this and never a reference to v.
void CloudSaveView::build(const std::string& name, ChildView& v) {
    if (name == "pending") {
        text(v, "Loading...", CX, PANEL_Y, TEXT_SIZE, WRAP);
    } else if (name == "offline") {
        text(v, "Offline", CX, PANEL_Y - 30, TEXT_SIZE, WRAP);
        v.button = button(v, CX, PANEL_Y + 40, "Refresh", [this] {
            // verify may start a request; the call below then shows the waiting view, or else
            // picks again from the current status.
            if (CloudService* c = cloud()) c->verify();
            changeAccordingToService();
        });
    } else if (name == "loginRegister") {
        loginRegisterFactory(v);
    } else if (name == "login") {
        loginFactory(v);
    } else if (name == "register") {
        registerFactory(v);
    } else if (name == "resetPassword") {
        resetPasswordFactory(v);
    } else if (name == "manageCloud") {
        manageCloudFactory(v);
    } else if (name == "loadConfirm") {
        loadConfirmFactory(v);
    }
}

void CloudSaveView::setup(const std::string& name, ChildView& v) {
    if (name == "login")
        loginSetup();
    else if (name == "register")
        registerSetup();
    else if (name == "resetPassword")
        resetPasswordSetup();
    else if (name == "manageCloud")
        manageCloudSetup(v);
    else if (name == "loadConfirm")
        loadConfirmSetup(v);
}

void CloudSaveView::loginRegisterFactory(ChildView& v) {
    text(v, "Login or Register to access Cloud Saving", CX, PANEL_Y - 40, TEXT_SIZE, WRAP);
    // Each button is paired with the flag it raises, and changeAccordingToService turns that flag
    // into a form. The buttons stand at CX - 140, CX and CX + 140.
    const std::pair<const char*, bool State::*> choices[] = {{"Register", &State::registrationPending},
                                                             {"Login", &State::loginPending},
                                                             {"Reset", &State::resetPasswordPending}};
    float x = CX - 140;
    for (const auto& [label, flag] : choices) {
        // The member pointer is copied because the table is gone by the time of the tap.
        button(v, x, PANEL_Y + 60, label, [this, flag = flag] {
            state.*flag = true;
            changeAccordingToService();
        });
        x += 140;
    }
}

void CloudSaveView::loginFactory(ChildView& v) {
    text(v, "Email", LABEL_X, 115, TEXT_SIZE);
    text(v, "Password", LABEL_X, 160, TEXT_SIZE);
    errorLine(v, 205);
    v.button = button(v, CX, 262, "Login", [this] { processLogin(); });
}

void CloudSaveView::registerFactory(ChildView& v) {
    text(v, "Email", LABEL_X, 105, TEXT_SIZE);
    text(v, "Password", LABEL_X, 145, TEXT_SIZE);
    text(v, "Confirm Password", LABEL_X, 185, TEXT_SIZE);
    errorLine(v, 220);
    v.button = button(v, CX, 268, "Register", [this] { processRegistration(); });
}

void CloudSaveView::resetPasswordFactory(ChildView& v) {
    text(v, "Forgot password? Reset it!", CX, 110, TEXT_SIZE, WRAP);
    text(v, "Email", LABEL_X, 160, TEXT_SIZE);
    errorLine(v, 205);
    v.button = button(v, CX, 262, "Confirm", [this] { processReset(); });
}

void CloudSaveView::manageCloudFactory(ChildView& v) {
    // These two lines are kept as members so that manageCloudSetup can rewrite them at each
    // showing.
    _backupLine = text(v, "Last Backup: N/A", CX, 100, TEXT_SIZE, WRAP);
    _versionTag = text(v, "", CX, 126, SMALL_SIZE, WRAP);
    struct Row {
        const char* caption;
        float y;
        std::function<void()> action;
    };
    const Row rows[] = {
        {"Refresh", 160,
         [this] {
             if (CloudService* c = cloud()) c->refreshBackup();
         }},
        {"Save Game", 200,
         [this] {
             if (CloudService* c = cloud()) c->saveGame();
         }},
        {"Load Game", 240,
         [this] {
             // The flag is raised before the view changes, and it outlasts the wait for the
             // download. loadConfirm is then picked ahead of manageCloud.
             state.loadBackupPending = true;
             if (CloudService* c = cloud()) c->loadGameData();
         }},
    };
    auto alive = _alive;
    for (const Row& r : rows) {
        OptionsRow::create(
            ROW_X, r.y, v.group.get(),
            [this, alive, action = r.action](engine::TouchEvent& e) {
                if (e.phase != "ended" || !*alive) return true;
                // The service is called first, so the choice of view that follows already sees a
                // request the action has started.
                action();
                changeAccordingToService();
                return true;
            },
            r.caption, "");
    }
    errorLine(v, 272);
    v.button = button(v, CX, 312, "Logout", [this] {
        if (CloudService* c = cloud()) c->logout();
        changeAccordingToService();
    });
}

void CloudSaveView::loadConfirmFactory(ChildView& v) {
    _confirmText = text(v, "", CX, 160, TEXT_SIZE, WRAP);
    // The download was requested earlier by the Load Game row; this tap just opens the scene.
    // loadConfirmSetup decides whether the button can be used.
    v.button = button(v, CX, 275, "Load", [] {
        openScreen("ReloadGameScene", {.effect = SceneEffect::Fade, .time = std::chrono::milliseconds(100)});
    });
}

// Old fields go first so that email is index 0 and password index 1, the places that focus and
// processLogin rely on. Submitting the email moves on to the password, and submitting that sends
// the form.
void CloudSaveView::loginSetup() {
    clearNativeInputs();
    auto email = field(FIELD_X, 115, engine::TextField::Mode::Email);
    auto password = field(FIELD_X, 160, engine::TextField::Mode::Password);
    auto alive = _alive;
    email->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") focus(1);
    };
    password->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") processLogin();
    };
}

void CloudSaveView::registerSetup() {
    clearNativeInputs();
    // After a failed registration the address sent is filled in again, while both passwords start
    // empty.
    auto email = field(FIELD_X, 105, engine::TextField::Mode::Email, state._tempEmail);
    auto password = field(FIELD_X, 145, engine::TextField::Mode::Password);
    auto confirm = field(FIELD_X, 185, engine::TextField::Mode::Password);
    auto alive = _alive;
    email->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") focus(1);
    };
    password->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") focus(2);
    };
    confirm->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") processRegistration();
    };
}

void CloudSaveView::resetPasswordSetup() {
    clearNativeInputs();
    auto email = field(FIELD_X, 160, engine::TextField::Mode::Email);
    auto alive = _alive;
    email->onUserInput = [this, alive](const engine::UserInputEvent& e) {
        if (*alive && e.phase == "submitted") processReset();
    };
}

// Runs after manageCloudFactory, which makes both lines. Without a backup status the version tag
// is hidden instead of being left with old text.
void CloudSaveView::manageCloudSetup(ChildView&) {
    CloudService* c = cloud();
    const auto status = c ? c->saveService.getBackupStatus() : std::nullopt;
    if (!status) {
        _backupLine->setText("Last Backup: N/A");
        _versionTag->isVisible = false;
        return;
    }
    _backupLine->setText("Last Backup: " + status->date);
    _versionTag->setText(fill("[v%s/%s]", std::to_string(status->saveVersion), status->gameVersion));
    // A difference of 0 keeps the normal colour, a positive one marks an older save and a negative
    // one a newer save.
    _versionTag->setFillColor(status->saveDiff == 0  ? fontColor
                              : status->saveDiff > 0 ? OLDER_COLOR
                                                     : NEWER_COLOR);
    _versionTag->isVisible = true;
}

void CloudSaveView::loadConfirmSetup(ChildView& v) {
    clearNativeInputs();
    CloudService* c = cloud();
    _confirmText->setText("");
    // Only downloaded data that loads is offered, and the text tells of that data itself.
    const auto record = c ? c->downloadedRecord() : std::nullopt;
    const auto status = record ? c->saveService.getBackupStatus() : std::nullopt;
    if (!status) {
        // The view and its button are reused, so every path through this method sets the button
        // one way or the other.
        v.button->disable();
        return;
    }
    const std::string backupSave = std::to_string(status->saveVersion);
    // A backup newer than the game can read is refused: -1 disables the button, 2 warns but allows
    // the load, and 0 asks for plain confirmation.
    if (status->saveDiff < 0) {
        const GameObject& g = Game();
        _confirmText->setText(fill("Save version [%s/%s] is incompatible with current game version [%s/%s]",
                                   status->gameVersion, backupSave, versionText(g.version),
                                   std::to_string(g.saveVersion)));
        v.button->disable();
        return;
    }
    _confirmText->setText(status->saveDiff > 0
                              ? fill("Warning: save version [%s/%s] is outdated and may cause crash. Are you "
                                     "sure you want to load it?",
                                     status->gameVersion, backupSave)
                              : std::string("Are you sure?"));
    v.button->enable();
}

// ---- the forms ----

void CloudSaveView::processLogin() {
    // Guards the indexes read below in case the fields have already been cleared.
    if (nativeInputs.size() < 2) return;
    dropKeyboardFocus();
    CloudService* c = cloud();
    if (!c) return;
    // A returned message means the form was turned down at once, so the fields stay for
    // correction. No message means the panel can move on.
    if (auto message = c->login(fieldText(0), fieldText(1))) {
        showError(*message);
        return;
    }
    clearNativeInputs();
    // Brings the player back to this form, with the error, if the login fails once it has been
    // sent.
    state.loginPending = true;
    changeAccordingToService();
}

void CloudSaveView::processRegistration() {
    if (nativeInputs.size() < 3) return;
    dropKeyboardFocus();
    CloudService* c = cloud();
    if (!c) return;
    // Copied before the fields are cleared, because the address is needed again below for
    // _tempEmail.
    const std::string email = fieldText(0);
    if (auto message = c->registerAccount(email, fieldText(1), fieldText(2))) {
        showError(*message);
        return;
    }
    clearNativeInputs();
    state._tempEmail = email;
    state.registrationPending = true;
    changeAccordingToService();
}

void CloudSaveView::processReset() {
    if (nativeInputs.empty()) return;
    dropKeyboardFocus();
    CloudService* c = cloud();
    if (!c) return;
    const std::string email = fieldText(0);
    // No message comes back at once here, unlike login and registration, so the form is left
    // straight away.
    c->resetPassword(email);
    clearNativeInputs();
    changeAccordingToService();
}

} // namespace game
