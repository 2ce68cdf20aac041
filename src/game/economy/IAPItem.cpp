#include "game/economy/IAPItem.h"

namespace game {

// Built on an empty record: a tool has no item type and no amounts.
IAPItem::IAPItem(const engine::Json& params) : Item(engine::Json::object()) {
    initialize(nameOf(params));
}

IAPItem::IAPItem(const std::string& toolName) : Item(engine::Json::object()) {
    initialize(toolName);
}

void IAPItem::initialize(const std::string& toolName) {
    name = toolName;
    rarity = RARITY;
    image = pictureOf(toolName);
    if (const auto* row = findCrafterItem(toolName)) {
        effect = row->effect;
        desc = row->desc;
    }
}

std::string IAPItem::pictureOf(const std::string& toolName) {
    return "Equipment/IAP Items/" + toolName + ".png";
}

} // namespace game
