/*
 * Counts the units the player holds across the world and compares two such counts with what the
 * event bus announced in between. A caller takes holdings() before and after, drains the ledger
 * with take(), and gives all three to unannounced(), which returns a line for each name that does
 * not add up.
 */
#include "soak/ItemLedger.h"

#include <set>

#include "game/economy/Player.h"

namespace soak {

namespace {
// Gold and Key items may stand at zero without being reported. A zero adds no entry to the totals,
// while a negative count is both reported and added in.
void hold(Holdings& h, const game::Item& item, int units, const std::string& where) {
    if (units < 1 && item.type != "Gold" && item.type != "Key")
        h.emptyStacks.push_back(item.name + " (" + std::to_string(units) + ") in " + where);
    if (units != 0) h.units[item.name] += units;
}

template <class List> void holdAll(Holdings& h, const List& list, const std::string& where) {
    for (const auto& item : list)
        if (item) hold(h, *item, game::Inventory::unitsOf(*item), where);
}
} // namespace

Holdings holdings(const game::World& world) {
    Holdings h;
    if (const auto& p = world.player) {
        holdAll(h, p->equipmentList, "the equipment list");
        holdAll(h, p->materialList, "the material list");
        holdAll(h, p->itemList, "the item list");
        holdAll(h, p->backpackList, "the backpack");
        if (p->tempQuestRewards) holdAll(h, *p->tempQuestRewards, "the parked rewards");
        for (const auto& sale : p->sellList)
            if (sale && sale->item)
                hold(h, *sale->item, game::Inventory::unitsOf(*sale->item), "a sale slot");
    }
    for (const auto& hero : world.heroList)
        if (hero) holdAll(h, hero->equipment, "a hero's equipment");
    // A craft in progress counts as one unit, whatever the item itself says.
    for (const auto& crafter : world.crafterList)
        if (crafter && crafter->hasCraft && crafter->craftItem)
            hold(h, *crafter->craftItem, 1, "a crafter's bench");
    return h;
}

ItemLedger::ItemLedger(game::EventBus& bus) : _bus(bus) {
    _bus.registerHandler(game::EventBus::ITEM_COUNT_CHANGED, *this);
}

// The bus is held by reference and used here, so it has to outlive the ledger.
ItemLedger::~ItemLedger() {
    _bus.unregisterHandler(game::EventBus::ITEM_COUNT_CHANGED, *this);
}

// Events without all three fields are ignored and not counted as heard.
void ItemLedger::onEvent(const game::BusEvent& event) {
    const auto& d = event.data;
    if (!d.is_object() || !d.contains("name") || !d.contains("units") || !d.contains("why")) return;
    ++_heard;
    const std::string why = d["why"].get<std::string>();
    const int units = d["units"].get<int>();
    // "made" adds; any other reason takes away.
    _changes[d["name"].get<std::string>()] += why == "made" ? units : -units;
}

// The swap leaves the running changes empty for the next period. The count of announcements heard
// goes on.
ItemCounts ItemLedger::take() {
    ItemCounts out;
    out.swap(_changes);
    return out;
}

// The names of all three maps are joined, so an item that vanished, appeared or was merely
// announced is compared too, with 0 where a map lacks it. Held 5, then 3, with -1 announced gives
// "held 5 -> 3, announced -1".
std::vector<std::string> unannounced(const ItemCounts& before, const ItemCounts& after,
                                     const ItemCounts& announced) {
    std::set<std::string> names;
    for (const auto* counts : {&before, &after, &announced})
        for (const auto& [name, units] : *counts)
            names.insert(name);
    const auto at = [](const ItemCounts& c, const std::string& name) {
        auto it = c.find(name);
        return it == c.end() ? 0 : it->second;
    };
    std::vector<std::string> out;
    for (const auto& name : names) {
        const int was = at(before, name), is = at(after, name), told = at(announced, name);
        if (is - was != told)
            out.push_back(name + ": held " + std::to_string(was) + " -> " + std::to_string(is) +
                          ", announced " + (told > 0 ? "+" : "") + std::to_string(told));
    }
    return out;
}

} // namespace soak
