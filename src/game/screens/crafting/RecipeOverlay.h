#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "game/economy/Equipment.h"
#include "game/screens/KitScreen.h"

namespace game {

// The recipes one crafter has learned for one template, as cards by recipe level; a card opens the
// recipe craft in this overlay's place.
class RecipeOverlay : public KitScreen {
public:
    struct Args {
        std::string type; // the template
        int crafterID = 0;
    };
    struct Entry {
        std::string name;
        int level = 1;
    };

    static constexpr const char* PANEL_IMAGE = "UI/UI Overlay.png";

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The learned recipes of the template, lowest level first.
    static std::vector<Entry> availableRecipes(const class Crafter& crafter, const std::string& type);
    // Where a card stands (n from 1).
    static float cardX(int n);

private:
    std::vector<EquipmentPtr> _items; // the cards read them
    std::shared_ptr<engine::ScrollView> _row;
};

} // namespace game
