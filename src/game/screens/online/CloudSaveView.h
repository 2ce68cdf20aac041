#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextField.h"
#include "engine/display/TextObject.h"
#include "engine/system/Json.h"
#include "engine/time/Timers.h"

namespace game {

class CloudService;
class RectButton;

// The cloud save panel the options open: login, registration, password reset, the backup and
// its restore. One of eight views shows at a time, chosen from the cloud service's state and the
// player's last request; while a request runs it shows "Loading..." and comes back when it settles.
class CloudSaveView {
public:
    struct Params {
        engine::Group* parent = nullptr;
        std::function<void()> onClose;
    };
    struct State {
        bool loginPending = false;
        bool registrationPending = false;
        bool resetPasswordPending = false;
        bool loadBackupPending = false;
        engine::Json currentError; // what the last request settled with
        std::string _tempEmail;    // of the last registration sent
    };
    // One view: its group, its error line where it has one, and its own controls.
    struct ChildView {
        engine::GroupPtr group;
        engine::TextPtr _errText;
        std::vector<engine::TextPtr> texts;
        std::shared_ptr<RectButton> button;
    };

    static constexpr const char* EMAIL_PLACEHOLDER = "name@example.com";

    explicit CloudSaveView(Params params);
    ~CloudSaveView();
    CloudSaveView(const CloudSaveView&) = delete;
    CloudSaveView& operator=(const CloudSaveView&) = delete;

    void show();
    // Takes the panel off the screen and runs onClose, once.
    void removeSelf();
    const engine::GroupPtr& group() const { return view; }
    void changeAccordingToService();
    void createOrShowView(const std::string& name);
    void showError(const std::string& text);
    void clearNativeInputs();
    void processLogin();
    void processRegistration();
    void processReset();
    void delayedScreenChange(const engine::Json& value);

    engine::Group* parentGroup = nullptr;
    std::function<void()> onCloseCallback;
    engine::GroupPtr view;
    std::map<std::string, ChildView> childViews;
    std::string activeView;
    State state;
    std::vector<engine::TextFieldPtr> nativeInputs;
    bool isHidden = false;

private:
    CloudService* cloud() const;
    void build(const std::string& name, ChildView& v);
    void setup(const std::string& name, ChildView& v);
    void loginRegisterFactory(ChildView& v);
    void loginFactory(ChildView& v);
    void registerFactory(ChildView& v);
    void resetPasswordFactory(ChildView& v);
    void manageCloudFactory(ChildView& v);
    void loadConfirmFactory(ChildView& v);
    void loginSetup();
    void registerSetup();
    void resetPasswordSetup();
    void manageCloudSetup(ChildView& v);
    void loadConfirmSetup(ChildView& v);
    bool closeHandler();

    engine::TextPtr text(ChildView& v, const std::string& content, float x, float y, float size,
                         float wrap = 0);
    engine::TextPtr errorLine(ChildView& v, float y);
    std::shared_ptr<RectButton> button(ChildView& v, float x, float y, const std::string& label,
                                       std::function<void()> action);
    engine::TextFieldPtr field(float x, float y, engine::TextField::Mode mode, const std::string& value = "");
    std::string fieldText(std::size_t index) const;
    void dropKeyboardFocus();
    void focus(std::size_t index);

    engine::TextPtr _backupLine, _versionTag, _confirmText;
    engine::TimerHandle _delayed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
