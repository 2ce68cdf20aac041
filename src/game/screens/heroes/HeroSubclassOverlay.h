#pragma once
#include <array>
#include <string>

#include "game/screens/KitScreen.h"
#include "game/screens/heroes/HeroEquipArgs.h"

namespace game {

// Gives a hero a subclass, one of the four other classes, or takes it away for a price that grows
// with each reset. Its two popups stand above everything, outside the overlay, and outlive it.
class HeroSubclassOverlay : public KitScreen {
public:
    using Args = HeroOverlayArgs;
    static constexpr std::array<const char*, 5> CLASSES{"Marauder", "Stalker", "Shaman", "Cleric",
                                                        "Dark Knight"};

    // The four classes offered to a hero of that class, in list order.
    static std::vector<std::string> offers(const std::string& heroClass);
    // The price of the next reset.
    static int64_t resetPrice(int subclassResets);

    void show(const engine::SceneEvent& e) override;

    // The confirmation of one offer, above everything; it reaches the sheet by name when confirmed.
    static void confirmPopup(const HeroPtr& hero, const std::string& heroClass);
    static void infoPopup();

private:
    void choiceForm();
    void resetForm();
    void entrance(float panelY);

    HeroPtr _hero;
    int64_t _price = 0;
    engine::GroupPtr _title, _panel, _buttons;
};

} // namespace game
