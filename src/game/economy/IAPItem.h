#pragma once
#include <memory>
#include <string>

#include "engine/system/Json.h"
#include "game/content/CrafterToolData.h"
#include "game/economy/Item.h"

namespace game {

// A crafter tool shown as an item: its icon and its card. It has no type, never enters the
// inventory and is never saved; the owning crafter keeps the tool by name.
class IAPItem : public Item {
public:
    static constexpr int RARITY = 4;
    static constexpr float CARD_WIDTH = 330;
    static constexpr float CARD_HEIGHT = 180;

    // {name}: a key of the crafter tool table; a name the table lacks gives an empty effect and
    // description.
    explicit IAPItem(const engine::Json& params);
    explicit IAPItem(const std::string& name);
    explicit IAPItem(const char* name) : IAPItem(std::string(name)) {}

    CrafterToolEffect effect;
    std::string desc;

    // "Equipment/IAP Items/" + name + ".png".
    static std::string pictureOf(const std::string& name);

    // The 80-unit icon: frame, picture and a rounded touch area (yellow while pressed) that carries
    // the tool's `name` and hands every touch to `onEvent`. Not kept on the item.
    std::shared_ptr<ItemIconGroup> newIcon(float x, float y, engine::Group* group,
                                           TouchHandler onEvent = nullptr, int id = 0,
                                           float scale = 1) override;
    // The card: background, small frame and picture, name and description. `onEvent` and `id` do
    // not change it. Not kept on the item.
    engine::GroupPtr newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler onEvent = nullptr,
                                int id = 0, float scale = 1) override;

private:
    void initialize(const std::string& toolName);
};

using IAPItemPtr = std::shared_ptr<IAPItem>;

} // namespace game
