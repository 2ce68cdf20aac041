#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"
#include "game/economy/Customer.h"
#include "game/economy/Item.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class ConfirmButton;
class MainMenu;

// The buyer of a sold slot pays: a haggle bar of seven steps sets the price, and "Sell" takes it.
// It opens over the shop front with CustomerOverlayArgs.
class CustomerOverlay : public KitScreen {
public:
    static constexpr int STEPS = 7;
    static constexpr int START_STEP = 4;
    static constexpr std::array<int, STEPS> PERCENT{85, 90, 95, 100, 105, 110, 115};
    static constexpr std::array<int, STEPS> FAVOR{3, 2, 1, 0, -1, 0, 0};
    static constexpr int LAST_SELLING_STEP = 5;
    static constexpr float KNOB_FIRST_X = 275, KNOB_STEP = 53, KNOB_RADIUS = 31.5f;
    static constexpr float MOVE_MIN_X = 275, MOVE_MAX_X = 595, STEP_SLACK = 27;

    // The knob's x at step n (1 to 7).
    static float knobX(int step) { return KNOB_FIRST_X + KNOB_STEP * float(step - 1); }
    // The price at a step: value times amount times the step's percent, rounded half up in whole numbers.
    static int64_t priceAt(int64_t worth, int step);
    // The greeting of a favour tier; `second` picks the tier's second text.
    static std::string greeting(int tier, bool second, const std::string& subType);

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    int step() const { return _step; }
    int64_t currentPrice() const { return _price; }
    // A move event of the knob's touch at x.
    void moveKnob(float x);

private:
    void applyStep(int step);
    void sell();
    void slide(const engine::DisplayObjectPtr& obj, float dx, float dy, bool in, double ms);
    void slideParts(bool in, double ms);

    CustomerPtr _customer;
    int _slot = 0;
    ItemPtr _item;
    int64_t _worth = 0;
    int _step = START_STEP;
    int64_t _price = 0;
    bool _sold = false;
    MainMenu* _parent = nullptr;
    engine::TimerHandle _endSaleTimer, _closeTimer;
    engine::GroupPtr _name, _portrait, _card, _haggle, _greeting, _soldBox;
    engine::DisplayObjectPtr _knob, _knobArea;
    engine::TextPtr _priceText, _priceShadow;
    std::shared_ptr<ConfirmButton> _sellButton;
};

} // namespace game
