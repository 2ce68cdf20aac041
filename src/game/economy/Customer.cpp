/*
 * Builds a shop customer from a record and turns favour into the numbers that depend on it. The
 * constructor reads the saved favour and looks up the preference words by name. After that
 * addFavor moves favour, getFavorTier and getValue read it, and getSaveData writes the fields a
 * later construction takes.
 */
#include "game/economy/Customer.h"

#include <algorithm>
#include <cmath>

#include "game/base/Utilities.h"
#include "game/content/CustomerData.h"

namespace game {

Customer::Customer(const engine::Json& params) : Character(params) {
    image = "Customers/" + name + ".png";
    if (params.is_object() && params.contains("favor") && params["favor"].is_number()) {
        const double saved = params["favor"].get<double>();
        // A damaged record keeps the customer within the range the tiers and weights know.
        favor = std::isfinite(saved)
                    ? static_cast<int>(std::clamp(saved, double(MIN_FAVOR), double(MAX_FAVOR)))
                    : DEFAULT_FAVOR;
    }
    if (const CustomerRow* row = findCustomer(name)) preferences = row->prefTable;
}

void Customer::addFavor(int delta) {
    favor = std::clamp(favor + delta, MIN_FAVOR, MAX_FAVOR);
}

int Customer::getFavorTier() const {
    // The bounds are exclusive: 80 is still tier 2 and 81 is tier 3. Testing from the top down
    // lets each line omit its upper limit.
    if (favor > 180) return 5;
    if (favor > 120) return 4;
    if (favor > 80) return 3;
    if (favor > 20) return 2;
    return 1;
}

int Customer::getValue() const {
    return static_cast<int>(mathRound((0.5 + favor / 200.0) * 100));
}

bool Customer::prefers(const std::string& word) const {
    return std::find(preferences.begin(), preferences.end(), word) != preferences.end();
}

engine::Json Customer::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    if (id) record["id"] = *id;
    record["favor"] = favor;
    return record;
}

} // namespace game
