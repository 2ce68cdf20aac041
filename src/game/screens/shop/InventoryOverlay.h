#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "engine/display/TextObject.h"
#include "game/economy/Item.h"
#include "game/screens/KitScreen.h"

namespace game {

class HoldRepeat;
class MainMenu;
class RectButton;
class TutorialPanel;

// What the shop holds in store, in pages of 14: filter, page, buy pages, and a stack's panel to
// sell, destroy, equip or learn it. It opens over the shop front.
class InventoryOverlay : public KitScreen {
public:
    static constexpr const char* LABEL = "Inventory Overlay";
    static constexpr const char* FILTERS[] = {"All", "Equipment", "Materials", "Items"};
    static constexpr float SWIPE_DISTANCE = 100;
    static constexpr float ICON_DRAG = 25; // sideways units before an icon hands its touch to the page
    static constexpr float SLOT_STEP = 85;
    static constexpr float ROW_STEP = 84;

    InventoryOverlay();
    ~InventoryOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The stacks from the shown page's first slot to the end of the filtered list.
    const std::vector<ItemPtr>& inventoryList() const { return _list; }
    int page() const { return _page; }
    const std::string& filter() const { return _filter; }
    // The names of the open inner panels, bottom first.
    std::vector<std::string> extraOverlays() const;
    int amount() const { return _amount; }
    const engine::GroupPtr& pageGroup() const;

    // The whole ordered list under a filter: equipment, materials, then items, each highest rarity
    // first (equal rarities keep their list order).
    static std::vector<ItemPtr> orderedStacks(const std::string& filter);

private:
    struct Extra {
        std::string name;
        std::function<void()> close;
    };
    void addExtra(const std::string& name, std::function<void()> close);
    void clearExtra(const std::string& name);

    void drawFrame();
    void buildList();
    void drawPage();
    void drawBuyPanel(engine::Group* into);
    void turnPage(int step);
    void nextFilter();
    void drawResources();
    bool iconTouch(engine::TouchEvent& e, int slot);

    void openItemOverlay(int slot);
    void closeItemOverlay();
    void setAmount(int amount);
    void openDestroyItemOverlay();
    void closeDestroyItemOverlay(bool click);
    void sell();
    void destroy();
    void redrawShop();

    int _page = 1;
    std::string _filter = FILTERS[0];
    std::vector<ItemPtr> _list;
    std::vector<Extra> _extras;
    MainMenu* _parent = nullptr;
    std::optional<int> _tutorialID;
    std::shared_ptr<TutorialPanel> _panel;

    engine::GroupPtr _frame, _top;
    engine::ScrollViewPtr _scroll;
    engine::TextPtr _pageText;
    std::shared_ptr<RectButton> _filterButton;

    // The item panel and its destroy confirmation.
    ItemPtr _stack;
    int _amount = 1;
    engine::GroupPtr _itemPanel, _selector, _destroyPanel;
    engine::TextPtr _amountText, _priceText;
    std::unique_ptr<HoldRepeat> _repeat;
};

} // namespace game
