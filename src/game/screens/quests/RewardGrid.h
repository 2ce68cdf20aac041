#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/economy/Item.h"
#include "game/views/ItemIconGroup.h"

namespace game {

class RectButton;

// The rewards of a won quest as the results and the parked-rewards screens show them: the grid,
// the pop-in, the info cards and scrap mode (rewards marked to be sold at 80% of their value).
class RewardGrid {
public:
    static constexpr double SCRAP_SHARE = 0.8;
    static constexpr const char* SCRAP_HINT = "Scrap only gives 80% sell value";
    static constexpr int SCRAP_LEVEL = 10;

    // The place of reward n (from 1) of count, in content units.
    static std::pair<float, float> place(int n, int count);
    // sellValue x amount x 0.8, rounded half up; 0 for what has no sell value.
    static int64_t scrapValue(const Item& item);

    // The results' background: the region's picture, a dimming layer that takes the taps, and a
    // black band across the middle half.
    static void drawBackground(engine::Group& group, const std::string& region);
    // The collect rule: the rewards not marked fit in the inventory's free stacks.
    static bool fits(const std::vector<ItemPtr>& unmarked);
    // A slide into place from dx units aside, after delay, in 250 ms.
    static void slideIn(const engine::DisplayObjectPtr& obj, float dx, double delay = 0);

    // Reward n's pop-in: the icon grows in after 250 + 400 n ms, a flash in the group behind it.
    static void popIn(const engine::DisplayObjectPtr& icon, engine::Group& group, int n);
    // The reward's info card at the foot of the screen, in place of the one shown there.
    static void showCard(Item& item, engine::Group& cards);

    // The grid in the group, popping in, over those rewards (the same objects).
    RewardGrid(engine::Group& group, std::vector<ItemPtr> rewards);
    // The "Scrap" button and its counter (when the best hero has reached level 10), at (x, y).
    void addScrapButton(float x, float y);

    bool scrapMode() const { return _scrapMode; }
    int64_t scrapTotal() const { return _total; }
    // The rewards not marked, in order, and the marked ones.
    std::vector<ItemPtr> unmarked() const;
    std::vector<ItemPtr> marked() const;
    const std::vector<ItemIconGroupPtr>& icons() const { return _icons; }
    const std::shared_ptr<RectButton>& scrapButton() const { return _scrap; }
    void tapReward(std::size_t index);
    void toggleScrapMode();

private:
    engine::Group& _group;
    std::vector<ItemPtr> _rewards;
    std::vector<ItemIconGroupPtr> _icons;
    engine::GroupPtr _cards;
    std::shared_ptr<RectButton> _scrap;
    engine::GroupPtr _counter;
    engine::TextPtr _counterText;
    bool _scrapMode = false;
    int64_t _total = 0;
};

} // namespace game
