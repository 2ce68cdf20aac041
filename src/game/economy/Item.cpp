/*
 * Builds the common part of an item from a JSON record, turns it back into a save record, and
 * formats stat tables and reward amounts as display text. Both constructors settle the type first
 * and then run the same initialization, which reads the amounts and gives gold and key rewards
 * their fixed name and image. Stat text is assembled in one fixed order, with entries past a limit
 * diverted to a second string.
 */
#include "game/economy/Item.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"

namespace game {

namespace {

struct StatIndex {
    const char* flat;
    const char* pct; // null for crit
};

// The order of the bonus line, whatever order the table has.
constexpr std::array<StatIndex, 8> STAT_ORDER{{{"hp", "hpPct"},
                                               {"mp", "mpPct"},
                                               {"atk", "atkPct"},
                                               {"matk", "matkPct"},
                                               {"spd", "spdPct"},
                                               {"def", "defPct"},
                                               {"mdef", "mdefPct"},
                                               {"crit", nullptr}}};

// Whole numbers without a decimal point, others in their shortest form.
std::string plainNumber(double value) {
    // The magnitude test keeps the cast within long long; infinities and NaN fail the first test
    // and go to snprintf. 12.0 gives "12", 2.5 gives "2.5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    // Fourteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

// A negative number brings its own minus sign, and zero yields no text at all, unlike a zero
// percentage, which prints as "+0%".
std::string flatEntry(const std::string& label, double value) {
    if (value > 0) return label + " +" + plainNumber(value) + "   ";
    if (value < 0) return label + " " + plainNumber(value) + "   ";
    return "";
}

std::string pctEntry(const std::string& label, double value) {
    // A negative share keeps its own sign rather than showing "+-".
    return label + (value < 0 ? " " : " +") + plainNumber(value) + "%  ";
}

// Gold, key and Silver amounts of rewards, held to the purses' bounds so a sum with a purse stays exact.
std::optional<int64_t> wholeField(const engine::Json& params, const char* key) {
    constexpr int64_t BOUND = 1'000'000'000'000'000; // 1e15, the purses' cap
    return wholeAt<int64_t>(params, key, -BOUND, BOUND);
}

} // namespace

Item::Item(const engine::Json& params) {
    if (params.is_object()) {
        auto it = params.find("type");
        if (it != params.end() && it->is_string()) type = it->get<std::string>();
    }
    initialize(params);
}

// The type comes from the caller, so a differing "type" in the record has no effect.
Item::Item(const std::string& kind, const engine::Json& params) : type(kind) {
    initialize(params);
}

Item::~Item() = default;

// Whole units; a value far outside any stack is held at a bound rather than overflowing.
int Item::wholeAmount(const engine::Json& params, const char* key, int fallback) {
    if (!params.is_object()) return fallback;
    auto it = params.find(key);
    if (it == params.end() || !it->is_number()) return fallback;
    // Clamping happens while the value is still a double, because casting one outside the range of
    // int is undefined. 2e12 becomes 1000000000.
    const double value = std::clamp(mathRound(it->get<double>()), -1e9, 1e9);
    return static_cast<int>(value);
}

std::string Item::nameOf(const engine::Json& params) {
    if (!params.is_object()) return "";
    auto it = params.find("name");
    return it != params.end() && it->is_string() ? it->get<std::string>() : "";
}

void Item::initialize(const engine::Json& params) {
    goldAmount = wholeField(params, "goldAmount");
    keyAmount = wholeField(params, "keyAmount");
    silverAmount = wholeField(params, "silverAmount");
    image = DEFAULT_IMAGE;
    // Must follow the default image above, which would otherwise overwrite the reward's own.
    if (type == "Gold" || type == "Key") createGoldKey();
}

void Item::createGoldKey() {
    rarity = 1;
    if (type == "Gold") {
        name = "Gold";
        image = GOLD_IMAGE;
    } else if (type == "Key") {
        name = "Key";
        image = KEY_IMAGE;
    }
}

std::string Item::compileBonusStats(const StatTable& stats) {
    return compileBonusStats(stats, 4).bonusText;
}

BonusStatText Item::compileBonusStats(const StatTable& stats, int overflowLimit) {
    BonusStatText result;
    std::string overflow;
    int counter = 0;
    for (const auto& index : STAT_ORDER) {
        const std::string label = makeStatUppercase(index.flat);
        auto flat = stats.find(index.flat);
        // Crit has no percentage key; the null test keeps a null pointer from being turned into a
        // std::string for the lookup.
        auto pct = index.pct ? stats.find(index.pct) : stats.end();
        // The limit is tested once per stat, so a flat value and its percentage stay in the same
        // text. With limit 4 and three entries counted, a stat having both still goes to the main
        // line, making five.
        if (counter < overflowLimit) {
            if (flat != stats.end()) {
                result.bonusText += flatEntry(label, flat->second);
                // Counts the entry even when its value is zero and added no text.
                ++counter;
            }
            if (pct != stats.end()) {
                result.bonusText += pctEntry(label, pct->second);
                ++counter;
            }
        } else {
            if (flat != stats.end()) overflow += flatEntry(label, flat->second);
            if (pct != stats.end()) overflow += pctEntry(label, pct->second);
        }
    }
    // Stays unset when the overflowing entries were all flat zeros, since those produce no text.
    if (!overflow.empty()) result.overflowText = overflow;
    return result;
}

std::string Item::getAmountText() const {
    if (type == "Gold" && goldAmount) return std::to_string(*goldAmount);
    if (type == "Key" && keyAmount) return std::to_string(*keyAmount);
    if (type == "Silver" && silverAmount) return std::to_string(*silverAmount);
    return "";
}

engine::Json Item::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    // An amount that is unset leaves its key out of the record instead of writing zero.
    if (goldAmount) record["goldAmount"] = *goldAmount;
    if (keyAmount) record["keyAmount"] = *keyAmount;
    record["type"] = type;
    return record;
}

} // namespace game
