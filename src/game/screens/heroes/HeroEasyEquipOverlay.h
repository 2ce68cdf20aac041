#pragma once
#include <functional>
#include <string>

#include "game/adventure/Hero.h"
#include "game/screens/KitScreen.h"

namespace game {

// The confirmation of easy equip for one hero: the worn item, the new one, the change, "Equip".
class HeroEasyEquipOverlay : public KitScreen {
public:
    struct Args {
        HeroPtr hero;
        EquipmentPtr item;
        std::string cameFrom;
        std::function<void()> onEquip;
    };

    void show(const engine::SceneEvent& e) override;

private:
    void equip();

    Args _args;
    EquipmentPtr _currItem;
    int _slotID = 1;
};

} // namespace game
