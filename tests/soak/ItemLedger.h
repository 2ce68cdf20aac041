#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/base/EventBus.h"
#include "game/world/World.h"

namespace soak {

// Units of each item name, by name.
using ItemCounts = std::map<std::string, int>;

// Every unit the player holds: the inventory lists, the sale slots, the heroes' equipment, the
// backpack, the crafters' benches and the parked quest rewards. Stacks that hold less than one
// unit are named in `emptyStacks`.
struct Holdings {
    ItemCounts units;
    std::vector<std::string> emptyStacks;
};
Holdings holdings(const game::World& world);

// What the game announced as made, sold, destroyed or used since the last take().
class ItemLedger : public game::EventBus::Listener {
public:
    explicit ItemLedger(game::EventBus& bus);
    ~ItemLedger() override;
    ItemLedger(const ItemLedger&) = delete;
    ItemLedger& operator=(const ItemLedger&) = delete;

    void onEvent(const game::BusEvent& event) override;
    // The announced change of each name since the last take, and starts again.
    ItemCounts take();
    // Announcements heard since the ledger was made.
    int64_t heard() const { return _heard; }

private:
    game::EventBus& _bus;
    ItemCounts _changes;
    int64_t _heard = 0;
};

// The names whose holdings moved otherwise than announced: "name: held a -> b, announced c".
std::vector<std::string> unannounced(const ItemCounts& before, const ItemCounts& after,
                                     const ItemCounts& announced);

} // namespace soak
