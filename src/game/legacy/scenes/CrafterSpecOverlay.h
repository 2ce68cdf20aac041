#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/economy/Crafter.h"
#include "game/legacy/LegacyModel.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The scene a mastery choice is made over: it shows the crafter's stats again and takes its
// mastery button away once the choice is made.
class MasteryParent {
public:
    virtual ~MasteryParent() = default;
    virtual void redrawStats() = 0;
    virtual void removeMasteryButton() = 0;
};

// The earlier mastery choice: one column per specialty the crafter has at level 10 or above; a
// confirmed "Select" makes it the crafter's mastery for good.
class CrafterSpecOverlay : public KitScreen {
public:
    struct Args {
        std::shared_ptr<Crafter> crafter;
    };
    static constexpr std::array<const char*, 5> SPECIALTIES{"Blacksmithing", "Woodworking", "Armorsmithing",
                                                            "Leatherworking", "Clothworking"};
    static constexpr int THRESHOLD = 10;
    static constexpr Spot TITLE{0.5f, 0.2f};
    static constexpr float FIRST_COLUMN = 0.2f;
    static constexpr float COLUMN_STEP = 0.18f;
    static constexpr float ICON_Y = 0.45f;
    static constexpr float SELECT_Y = 0.66f;
    static constexpr float ICON = 100;
    static constexpr Extent SELECT{100, 50}; // in units
    static constexpr Spot CONFIRM{0.38f, 0.72f};
    static constexpr Spot CANCEL{0.62f, 0.72f};

    explicit CrafterSpecOverlay(LegacyModel model) : _model(std::move(model)) {}
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    static Spot columnSpot(int k) { return {FIRST_COLUMN + COLUMN_STEP * static_cast<float>(k), SELECT_Y}; }
    // The box of the choice while it stands (a layer of its own).
    const engine::GroupPtr& box() const { return _box; }

private:
    void ask(const std::string& specialty);

    LegacyModel _model;
    std::shared_ptr<Crafter> _crafter;
    MasteryParent* _parent = nullptr;
    engine::GroupPtr _columns;
    engine::GroupPtr _box;
};

} // namespace game::legacy
