#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/content/IAPData.h"

namespace game {

struct World;

// One offer of the Silver shop, built from its IAPData row: a crafter item for the crafter of its
// specialty. Whether it is bought is read from that crafter when the offer is built.
class IAP {
public:
    IAP(const IAPRow& row, const World& world);

    std::string name;
    std::string key;
    int price = 0;
    std::string currency;
    std::string category;
    std::string size;
    std::string specialTag;
    std::string crafterItem; // the contents
    std::array<std::string, 2> desc;
    std::array<std::string, 4> infoText;
    int id = 0; // the row's number
    bool isPurchased = false;

    // The "Items" offers whose specialty has a hired crafter, in row order.
    static std::vector<IAP> offers(const World& world);

    // Buys the offer of row `id`: the crafter item goes to the crafter of its specialty first, and
    // only once it is granted is the Silver taken (which saves at once); then the purse is announced
    // and onSuccess gets the offer's key. Too little Silver, a missing row or crafter, or an item
    // already owned takes nothing and calls nothing. True when bought.
    static bool purchaseWithSilver(World& world, int id,
                                   const std::function<void(const std::string& key)>& onSuccess);
};

} // namespace game
