/*
 * Keeps the regular customers with their preference words in one static table and finds a customer
 * by exact name.
 */
#include "game/content/CustomerData.h"

namespace game {

const std::vector<CustomerRow>& customerData() {
    // The words follow one pattern by position: two weapon or off-hand kinds, two enemy families,
    // four armour pieces from head to feet, a gathering type, "Herb" or "Fruit", and "Misc". A new
    // row should keep these places.
    static const std::vector<CustomerRow> rows = {
        {"Renault",
         {"Dagger", "Sword", "Hawk", "Viper", "Hood", "Tunic", "Gloves", "Boots", "Tracking", "Herb",
          "Misc"}},
        {"Boris",
         {"Axe", "Hammer", "Boar", "Bear", "Helm", "Armor", "Gauntlets", "Greaves", "Mining", "Herb",
          "Misc"}},
        {"Sophia",
         {"Stave", "Trinket", "Spider", "Corvik", "Hat", "Robe", "Mitts", "Shoes", "Logging", "Fruit",
          "Misc"}},
        {"Elzar",
         {"Club", "Stave", "Bat", "Crow", "Hood", "Robe", "Gloves", "Boots", "Logging", "Fruit", "Misc"}},
        {"Arthur",
         {"Hammer", "Buckler", "Bear", "Ursa", "Hood", "Armor", "Gauntlets", "Greaves", "Mining", "Herb",
          "Misc"}},
        {"Metzen",
         {"Trinket", "Club", "Crow", "Corvik", "Hat", "Robe", "Mitts", "Shoes", "Logging", "Fruit", "Misc"}},
        {"Reeve",
         {"Sword", "Dagger", "Wolf", "Viper", "Helm", "Armor", "Gloves", "Boots", "Mining", "Herb", "Misc"}},
        {"Igrit",
         {"Buckler", "Axe", "Ursa", "Wolf", "Helm", "Tunic", "Gauntlets", "Greaves", "Tracking", "Herb",
          "Misc"}}};
    return rows;
}

// The result points into the static table; an unknown name gives nullptr, so test it before use.
const CustomerRow* findCustomer(const std::string& name) {
    for (const auto& r : customerData())
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace game
