#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/screens/KitScreen.h"

namespace game {

class CloudSaveView;
class OptionsRow;

// The settings panel, opened by the title bar's cog: sound, notifications and battle speed (each
// saved at once), the bug report, the privacy page, the community pages, the credits and the way
// into the cloud save panel.
class OptionsOverlay : public KitScreen {
public:
    // The addresses and the credits are settings, an environment variable over a default.
    static std::string privacyAddress();
    static std::string chatAddress();
    static std::string forumAddress();
    static std::string socialAddress();
    static const std::array<std::string, 6>& credits();

    OptionsOverlay();
    ~OptionsOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    void setOptions();
    static std::string getAnimationText();
    void openCloudSaveView();
    void showCredits();
    void closeCredits();
    void hideTitle();
    void showTitle();

    bool isCloudSaveOpen() const { return bool(_cloudSaveView); }
    bool areCreditsOpen() const { return bool(_credits); }

private:
    void loadGraphics();
    void loadTransitions();
    void saveOptions();
    // The rows' labels from the settings, then the options file written.
    void relabel();

    std::string _soundText, _notificationText;
    engine::GroupPtr _titleGroup, _linksGroup, _rowsGroup, _cloudGroup, _credits;
    engine::DisplayObjectPtr _panel;
    std::shared_ptr<OptionsRow> _soundRow, _noticeRow, _speedRow;
    std::shared_ptr<CloudSaveView> _cloudSaveView;
};

} // namespace game
