#pragma once
#include "game/economy/Item.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class MainMenu;

// "Cancel Sale?" for a slot still on sale: "Yes" takes the item back unless the inventory is full.
// It opens over the shop front with CancelSaleOverlayArgs.
class CancelSaleOverlay : public KitScreen {
public:
    static constexpr const char* FULL = "Inventory Full";

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // Whether the inventory can take the item back: a free stack, and no material stack pushed past
    // its cap (the units over it would be lost).
    static bool canTakeBack(const Item& item);

private:
    void takeBack();

    int _slot = 0;
    ItemPtr _item;
    bool _cancelled = false;
    MainMenu* _parent = nullptr;
};

} // namespace game
