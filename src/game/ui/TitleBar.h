#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/base/Switches.h"
#include "game/base/EventBus.h"

namespace game {

class PictureButton;

// The layer across the top of the screen: the caption, the options and shop icons, gold, keys,
// Silver and the three craft resources. Numbers change only through updateGold and updateKeys,
// what shows only through showTitle, hideTitle, showResources and hideResources.
// It re-reads the purse whenever the player announces a change of it.
class TitleBar : public EventBus::Listener {
public:
    static constexpr int KEYS_FROM_LEVEL = 16;
    static constexpr int SILVER_TUTORIAL_ROW = 30;
    static constexpr double GOLD_THRESHOLD = 100000;
    static constexpr double RESOURCE_THRESHOLD = 1000;
    // The resources the counters show, in their order from the left.
    static constexpr std::array<const char*, 3> RESOURCES{"Iron Ore", "Ashe Log", "Thick Hide"};

    // `iaps` is the shop feature switch (the game's default unless a test says otherwise).
    TitleBar(engine::Group& parent, const std::string& caption, bool iaps = DEFAULT::FEATURES.IAPS);
    ~TitleBar() override;

    void onEvent(const BusEvent& event) override;

    void changeText(const std::string& caption);
    // Refreshes gold, Silver, keys and the resource amounts from the player.
    void updateGold();
    void updateKeys();
    void showTitle();
    void hideTitle();
    void showResources();
    void hideResources();

    // The texts as shown.
    static std::string goldText(double gold);
    static std::string resourceText(double amount);
    static std::string keysText(int key, int totalKeys);

    const engine::GroupPtr& group() const { return _group; }
    std::string caption() const { return _caption->text(); }
    std::string goldAmount() const { return _goldAmount->text(); }
    std::string keyAmount() const { return _keyAmount->text(); }
    std::string silverAmount() const { return _silverAmount->text(); }
    std::string resourceAmount(size_t i) const { return _resources.at(i).amount->text(); }
    bool isGoldShown() const;
    bool isKeysShown() const;
    bool isSilverShown() const;
    bool isOptionsIconShown() const;
    bool isShopIconShown() const;
    bool areResourcesShown() const;
    const std::shared_ptr<PictureButton>& optionIcon() const { return _optionIcon; }
    const std::shared_ptr<PictureButton>& iapIcon() const { return _iapIcon; }
    engine::ImagePtr goldCoin() const { return _goldCoin; }
    engine::TextPtr goldAmountText() const { return _goldAmount; }

private:
    struct Counter {
        engine::ImagePtr icon;
        engine::RectPtr plate;
        engine::TextPtr amount;
    };
    static void setShown(const engine::DisplayObjectPtr& obj, bool shown);
    void showGold(bool shown);
    void showKeys(bool shown);
    void showSilver(bool shown);
    void showResourceCounters(bool shown);
    void placeGoldCoin();
    void placeKeyIcon();
    bool keysAllowed() const;
    bool silverAllowed() const;

    bool _iaps;
    engine::GroupPtr _group;
    engine::TextPtr _caption, _captionShadow;
    std::shared_ptr<PictureButton> _optionIcon, _iapIcon;
    engine::ImagePtr _goldCoin, _keyIcon, _silverCoin;
    engine::TextPtr _goldAmount, _goldShadow, _keyAmount, _keyShadow, _silverAmount, _silverShadow;
    std::vector<Counter> _resources;
};

} // namespace game
