#pragma once
#include <optional>
#include <string>

#include "engine/display/TextField.h"
#include "game/screens/KitScreen.h"

namespace game {

class RectButton;

// Hiring, second step: the price, then the name, then the new hero.
class NewHeroConfirmOverlay : public KitScreen {
public:
    struct Args {
        std::string heroClass;
        std::optional<int> tutorialID; // none for none
    };
    static constexpr std::size_t NAME_LIMIT = 7;
    // 1 to 7 ASCII letters.
    static bool validName(const std::string& name);

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void namingStep();
    void hire();
    void nameEdited(const std::string& text);
    void setCaption(const std::string& text);

    Args _args;
    std::string _heroName;
    bool _naming = false;
    engine::GroupPtr _priceLine;
    engine::TextPtr _caption, _captionShadow;
    std::shared_ptr<RectButton> _confirm;
    engine::TextFieldPtr _field;
};

} // namespace game
