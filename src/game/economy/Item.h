#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "engine/system/Json.h"

namespace game {

class ItemIconGroup;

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
    using TouchHandler = std::function<bool(engine::TouchEvent&)>;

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
    // The icon and the card last built.
    std::shared_ptr<ItemIconGroup> icon;
    engine::GroupPtr graphic;
    // Copied in by the item's Sale while it sits in a sale slot (device seconds).
    int64_t sellTime = 0;
    int64_t sellCompleteTime = 0;

    // The bonus-stat line of the info cards: at most four entries, hp mp atk matk spd def mdef crit.
    static std::string compileBonusStats(const StatTable& stats);
    // The same with a line limit; entries past it go to overflowText.
    static BonusStatText compileBonusStats(const StatTable& stats, int overflowLimit);

    // The standard 80-unit icon, inserted into `group`, kept in `icon` and returned. With `onEvent`
    // every touch goes to it; `id` is carried by the touch button (the sale slot number on the shop).
    virtual std::shared_ptr<ItemIconGroup> newIcon(float x, float y, engine::Group* group,
                                                   TouchHandler onEvent = nullptr, int id = 0,
                                                   float scale = 1);
    // The small info card of a reward item, inserted into `displayGroup`, kept in `graphic`.
    virtual engine::GroupPtr newGraphic(float x, float y, engine::Group* displayGroup,
                                        TouchHandler onEvent = nullptr, int id = 0, float scale = 1);

    // The amount of a Gold or Key reward (or of "Silver"); otherwise the empty text.
    std::string getAmountText() const;
    // Shrinks a name text in steps of 2 from 34 down to 24 until it is at most 220 units wide.
    static void adjustNameSize(engine::TextObject& textObject);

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

    // Into `group`, or onto the stage when there is none.
    static void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj);
    // An empty icon group at (x, y) carrying the item's name.
    std::shared_ptr<ItemIconGroup> newIconGroup(float x, float y);
    // The item's picture in its frame, at icon size.
    void newIconPicture(ItemIconGroup& iconGroup);
    // The default touch, the name and id on the touch button, the scale; then inserted and kept in `icon`.
    void finishIcon(const std::shared_ptr<ItemIconGroup>& iconGroup, engine::Group* group,
                    TouchHandler onEvent, int id, float scale);
    // Where the picture sits on the info cards.
    static float cardIconX();
    static float cardIconY();
    // The picture of the item on an info card.
    void newCardPicture(engine::Group& card);
    // The small info card: kept in `graphic`, with the background of the item's rarity and its picture.
    engine::GroupPtr newSmallCard(float x, float y);
    // The name with its shadow; `fit` shrinks it to the name width limit.
    void newCardTitle(engine::Group& card, float nameX, float nameY, bool fit = true);
    // A stack's units beside the picture on an info card.
    static void newCardStackAmount(engine::Group& card, int amount);
    // A line of text under the name.
    static void newCardLine(engine::Group& card, const std::string& text, float x, float y);

private:
    void initialize(const engine::Json& params);
    void createGoldKey();
};

using ItemPtr = std::shared_ptr<Item>;

} // namespace game
