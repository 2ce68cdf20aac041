#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/economy/Equipment.h"
#include "game/screens/KitScreen.h"

namespace game {

// Puts one item on a hero: every hired hero, whether that hero can wear it and what would change.
// Reached from the craft result ("CraftFinish") and from the inventory ("Inventory").
class HeroEasyEquipMenu : public KitScreen {
public:
    static constexpr const char* FROM_CRAFT = "CraftFinish";
    static constexpr const char* FROM_INVENTORY = "Inventory";
    struct Args {
        EquipmentPtr item{};
        std::string cameFrom = FROM_INVENTORY;
        std::optional<int> crafterID{};  // the craft path's crafter
        std::function<void()> onEquip{}; // the craft path's completion, run before any item moves
    };

    HeroEasyEquipMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    Args _args;
    engine::GroupPtr _slots, _buttons, _boxes;
};

} // namespace game
