#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/ui/TapTracker.h"

namespace game {

class Item;

// The display group newIcon returns, with the hooks the screens call on it. It follows its item
// (the sale times) and the item knows nothing of it.
class ItemIconGroup : public engine::Group {
public:
    static constexpr float SIZE = 80;
    static constexpr float MOVE_RELEASE_DISTANCE = TapTracker::MOVE_RELEASE_DISTANCE;

    explicit ItemIconGroup(std::weak_ptr<Item> item = {});

    // The item drawn, while it lives.
    std::shared_ptr<Item> item() const { return _item.lock(); }

    std::string name;
    std::string type;
    // True while marked for scrapping.
    bool scrap = false;
    // The invisible touch button; its `id` (the sale slot on the shop) is read by the sale actions.
    engine::RectPtr touchRect;
    int id() const;
    void setId(int id);
    // The amount of a Gold or Key reward (and of materials and consumables).
    engine::TextPtr amountText;
    // The action a tap runs when the icon was made without an onEvent; none by default.
    std::function<void()> onCircleEvent;
    // The red shade laid by disable and setScrap; null until then.
    engine::RectPtr shade;

    // Sale-slot states. createSellInfo adds the time box (shown), "Sold" and the exclamation mark
    // (hidden), and makes a tap open "CancelSaleOverlay".
    void createSellInfo();
    // The time left until the item's sellCompleteTime, as minutes and seconds.
    void updateSellTime();
    // Shows "Sold" and the mark; a tap then opens "CustomerOverlay" for the slot's buyer.
    void itemSold();

    // Disables the tap and lays the red shade over the icon.
    void disable();
    // Removes the shade and enables the tap again (material icons).
    void enable();
    // Toggles the scrap mark.
    void setScrap();
    // Adds `amnt` to the amount shown (display only).
    void updateAmountText(double amnt);

    // The sale-info pieces, null until createSellInfo.
    engine::RectPtr timeBox;
    engine::TextPtr timeText;
    engine::RectPtr soldBox;
    engine::TextPtr soldText;
    engine::ImagePtr exclaim;

    // Installs the touch rule on touchRect: onEvent gets every phase, or taps run onCircleEvent.
    void installTouch(std::function<bool(engine::TouchEvent&)> onEvent);
    bool isDisabled() const { return _disabled; }

private:
    bool handleTouch(engine::TouchEvent& event);
    void layShade();
    std::weak_ptr<Item> _item;
    int64_t _sellCompleteTime = 0;
    std::function<bool(engine::TouchEvent&)> _onEvent;
    TapTracker _tap;
    bool _disabled = false;
};

using ItemIconGroupPtr = std::shared_ptr<ItemIconGroup>;

} // namespace game
