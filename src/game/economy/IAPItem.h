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

private:
    void initialize(const std::string& toolName);
};

using IAPItemPtr = std::shared_ptr<IAPItem>;

} // namespace game
