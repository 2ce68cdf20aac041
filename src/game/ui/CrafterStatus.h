#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/ui/JobStatusWidget.h"

namespace game {

class Crafter;

// The panel under a crafter's portrait: idle ("Craft"), crafting (the time left), done ("Done"), or,
// in the learn picker, whether the crafter can learn a scroll ("Learn"); and the crafter's button.
// The crafter hub calls the state hook that fits on every frame; a hook called again in the same
// state only refreshes the texts.
class CrafterStatus : public JobStatusWidget {
public:
    enum class State { None, Ready, Crafting, Done, Learn };

    static constexpr const char* BUILT_IMAGE = "UI/Character_Button.png";
    static constexpr const char* CRAFTING_IMAGE = "UI/Character_Button_Ready Red.png";

    // Builds the widget for the crafter into `parent` and sets its first state (refresh). The widget
    // reads the crafter while it lives (or until forgetCrafter), and starts idle again when the
    // crafter's world announces its craft handled.
    static std::shared_ptr<CrafterStatus> create(const std::shared_ptr<Crafter>& crafter,
                                                 engine::Group* parent);

    // The state that fits the crafter: done when its craft is complete, crafting while it holds
    // one, else idle.
    void refresh();
    // Idle: "Craft"; a tap hides the always-on-top layer and opens "CraftingMenu" with {id} (fade,
    // 150 ms).
    void craftReady();
    // Crafting: the time left in its box, "Crafting" and the template; no tap action.
    void update();
    // Done: "Done" and the exclamation mark; a tap opens the overlay "CraftFinishOverlay" with
    // {item (EquipmentPtr), id (int), statusGroup (CrafterStatusPtr)} at once, then sends the
    // always-on-top layer behind it.
    void craftComplete();
    // The learn picker: "Learn" and `onEvent` as the tap action, or a red button without text
    // that takes no touches.
    void setLearnStatus(bool canLearn, std::function<void()> onEvent);
    // Removes the exclamation mark and the working box for good.
    void removeExclaim();

    State state() const { return _state; }
    Crafter* crafter() const { return _crafter.lock().get(); }
    void forgetCrafter() { _crafter.reset(); }

    // The dark box with "Crafting" and the template being crafted.
    engine::GroupPtr craftingModal;
    engine::TextPtr craftingText;
    engine::TextPtr itemTypeText;

private:
    explicit CrafterStatus(const std::shared_ptr<Crafter>& crafter);
    void build();
    void restart() override;
    void showCraftingBox(bool visible);
    void refreshLevel();
    int crafterId() const;
    std::weak_ptr<Crafter> _crafter;
    State _state = State::None;
};

using CrafterStatusPtr = std::shared_ptr<CrafterStatus>;

} // namespace game
