#pragma once
#include <cstdint>
#include <memory>

namespace game {

// An item on sale in one of the shop's slots. The sales model fills this class out.
class Sale {
public:
    int64_t sellCompleteTime = 0;
    // The sale's time is up.
    bool isItemSold() const;
};

using SalePtr = std::shared_ptr<Sale>;

} // namespace game
