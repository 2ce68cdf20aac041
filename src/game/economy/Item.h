#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// Stat key ("atk", "hpPct"...) to its value.
using StatTable = std::map<std::string, double>;

// compileBonusStats with a line limit: the main line and, when something overflowed, the rest.
struct BonusStatText {
    std::string bonusText;
    std::optional<std::string> overflowText;
};

// Root of the item family, and the class of the reward items "Gold" and "Key".
class Item : public std::enable_shared_from_this<Item> {
public:
    static constexpr const char* DEFAULT_IMAGE = "Equipment/Default_Item.png";
    static constexpr const char* GOLD_IMAGE = "UI/Coin_Item.png";
    static constexpr const char* KEY_IMAGE = "UI/Key_Item.png";
    static constexpr float ICON_SIZE = 80;
    static constexpr float NAME_WIDTH_LIMIT = 220;

    // From a parameter record or a saved record: `type`, `goldAmount`, `keyAmount`, `silverAmount`.
    // A reward record ("Gold" or "Key") becomes that reward.
    explicit Item(const engine::Json& params);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    std::string type;
    std::string name;
    int rarity = 1;
    std::string image = DEFAULT_IMAGE;
    // Tried in order when `image` does not load (set by Equipment); empty when absent.
    std::vector<std::string> failoverImages;
    std::optional<int64_t> goldAmount;
    std::optional<int64_t> keyAmount;
    std::optional<int64_t> silverAmount;
    // Copied in by the item's Sale while it sits in a sale slot (device seconds).
    int64_t sellTime = 0;
    int64_t sellCompleteTime = 0;

    // The bonus-stat line of the info cards: at most four entries, hp mp atk matk spd def mdef crit.
    static std::string compileBonusStats(const StatTable& stats);
    // The same with a line limit; entries past it go to overflowText.
    static BonusStatText compileBonusStats(const StatTable& stats, int overflowLimit);

    // The amount of a Gold or Key reward (or of "Silver"); otherwise the empty text.
    std::string getAmountText() const;

    // The RewardItemSaveRecord: name, goldAmount, keyAmount (when carried), type.
    virtual engine::Json getSaveData() const;

    // Marks of the icon, answered by the subclasses that have them.
    // The quality level shown as "+n" (Equipment).
    virtual int iconQualityLevel() const { return 0; }
    // The green outline and the star; a scroll's are asked of the player by the views (ItemMarks).
    virtual bool canAnyoneLearn() const { return false; }
    virtual bool showsUnfoundStar() const { return false; }

protected:
    // For the subclasses: the record is read as if its `type` were `kind`.
    Item(const std::string& kind, const engine::Json& params);

    // The `amount` and `name` fields of a stack record (Material, Consumable).
    static int wholeAmount(const engine::Json& params, const char* key, int fallback);
    static std::string nameOf(const engine::Json& params);

private:
    void initialize(const engine::Json& params);
    void createGoldKey();
};

using ItemPtr = std::shared_ptr<Item>;

} // namespace game
