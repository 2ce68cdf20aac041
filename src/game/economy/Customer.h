#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Character.h"

namespace game {

// One of the eight regular customers: what they buy, and their favour, which weights who buys a sale,
// how fast it sells and which greeting the customer screen shows.
class Customer : public Character {
public:
    static constexpr int MIN_FAVOR = 0;
    static constexpr int MAX_FAVOR = 200;
    static constexpr int DEFAULT_FAVOR = 100;
    static constexpr float PORTRAIT_SIZE = 300;

    // {name, id, favor}: a new customer or a CustomerSaveRecord; favor 100 when absent.
    explicit Customer(const engine::Json& params);

    int favor = DEFAULT_FAVOR;
    // The customer table's preference words (never saved); empty for a name the table lacks.
    std::vector<std::string> preferences;
    // The sale slot (1 to 5) of the latest sale that drew this customer; 0 before any.
    int slotID = 0;

    void startPurchase(int slot) { slotID = slot; }
    // Favour stays within 0 to 200.
    void addFavor(int delta);
    // 1 (0 to 20) up to 5 (181 to 200).
    int getFavorTier() const;
    // The buyer weight, 50 at favour 0 to 150 at favour 200.
    int getValue() const;
    // Whether one of the preference words is `word`.
    bool prefers(const std::string& word) const;

    // CustomerSaveRecord: name, id, favor.
    engine::Json getSaveData() const;
};

using CustomerPtr = std::shared_ptr<Customer>;

} // namespace game
