/*
 * Lists the shop's crafter items and sells them for silver. Both paths resolve an offer alike,
 * from the item name through the tool table to a crafter class and then to the crafter in the
 * current game, so an offer without such a crafter is neither listed nor sold. Ownership lives in
 * the crafter's iapItems; an IAP object holds only the answer from the moment it was built.
 */
#include "game/economy/IAP.h"

#include <algorithm>

#include "game/base/EventBus.h"
#include "game/content/CrafterToolData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace game {

namespace {

constexpr const char* ITEMS = "Items";

Crafter* crafterFor(const World& world, const std::string& crafterItem) {
    const CrafterToolRow* tool = findCrafterItem(crafterItem);
    if (!tool || !world.Game) return nullptr;
    return world.Game->findCrafter(tool->crafterClass);
}

const IAPRow* rowOf(int id) {
    const auto& rows = IAPData();
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const IAPRow& r) { return r.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

IAP::IAP(const IAPRow& row, const World& world)
    : name(row.name), key(row.key), price(row.price), currency(row.currency), category(row.category),
      size(row.size), specialTag(row.specialTag), crafterItem(row.crafterItem), desc(row.desc),
      infoText(row.infoText), id(row.id) {
    // Without a crafter the flag stays false.
    if (const Crafter* crafter = crafterFor(world, crafterItem))
        isPurchased = std::find(crafter->iapItems.begin(), crafter->iapItems.end(), crafterItem) !=
                      crafter->iapItems.end();
}

std::vector<IAP> IAP::offers(const World& world) {
    std::vector<IAP> out;
    for (const auto& row : IAPData())
        if (row.category == ITEMS && crafterFor(world, row.crafterItem)) out.emplace_back(row, world);
    return out;
}

bool IAP::purchaseWithSilver(World& world, int id,
                             const std::function<void(const std::string& key)>& onSuccess) {
    const IAPRow* row = rowOf(id);
    if (!row || !world.player || world.player->silver < row->price) return false;
    Crafter* crafter = crafterFor(world, row->crafterItem);
    // addIapItem both tests and grants, so it has to stay the last check: once it succeeds,
    // nothing may turn the purchase down.
    if (!crafter || !crafter->addIapItem(row->crafterItem)) return false;
    world.player->removeSilver(row->price);
    world.announce(EventBus::PLAYER_GOLD_CHANGED);
    if (onSuccess) onSuccess(row->key);
    return true;
}

} // namespace game
