/*
 * Runs a sale with one buyer, from greeting to payment. The "will" phase of show looks up the sale
 * and the customer, builds the scene and slides its parts in; the "did" phase closes it again when
 * there was nothing to sell. Drags on the knob go through moveKnob to applyStep, which keeps step,
 * price, texts and the sell button in agreement. A sale pays out at once, then two timers in a row
 * move the parts out and close the overlay. On hide those timers and the running tweens are
 * cancelled, and the shop's slots are redrawn if something was sold.
 */
#include "game/screens/shop/CustomerOverlay.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/system/Random.h"
#include "engine/time/Transitions.h"
#include "game/base/UIData.h"
#include "game/economy/Equipment.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/navigation/Shell.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/OverlayLook.h"
#include "game/ui/TitleBar.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StackCard.h"

namespace game {

namespace {

constexpr float BAR_Y = 0.86f * H_;
constexpr float BAR_W = 331.5f, BAR_H = 29;
constexpr float PORTRAIT_SCALE = 2;
// A Spot holds shares of the screen's width and height; px() and py() turn them into coordinates.
constexpr Spot NAME{0.5f, 0.09f};
constexpr Spot PORTRAIT{0.12f, 0.72f};
constexpr Spot CARD{0.62f, 0.44f};
constexpr Spot SELL{0.92f, 0.84f};
constexpr Spot GREETING{0.17f, 0.8f};
constexpr float GREETING_W = 208, GREETING_H = 130;
// EXIT_MS is both the length of the slide out and the wait before closing, so the overlay closes
// when the parts have left.
constexpr double ENTRANCE_MS = 200, EXIT_MS = 100, SOLD_MS = 100, EXIT_DELAY_MS = 1000;

// One row per favour tier, 1 to 5, with the first and second text side by side. The second cell of
// tier 4 is not read, because greeting() builds that text from the item's kind.
const char* const GREETINGS[5][2] = {
    {"I don't even know why I keep coming here.", "Ugh you again? Don't you ever sleep?"},
    {"Well well, look who it is.", ""},
    {"Some fine merchandise you have here.", "Good day sir."},
    {"Good to see you again.", ""},
    {"Greetings friend! How are you?", "Good to see you. I hope business is going well."},
};

// Equipment is named by its finer subType; other items have just their type to go by. The result
// is put into the second greeting of tier 4.
std::string subTypeOf(const Item& item) {
    if (auto* e = dynamic_cast<const Equipment*>(&item)) return e->subType;
    return item.type;
}

} // namespace

// Whole-number arithmetic: adding 50 before dividing by 100 rounds a half up. A worth of 150 at
// step 1 gives (150 * 85 + 50) / 100 = 128, where the exact value is 127.5. Steps outside 1 to 7
// count as the nearest end.
int64_t CustomerOverlay::priceAt(int64_t worth, int step) {
    const int percent = PERCENT[static_cast<size_t>(std::clamp(step, 1, STEPS) - 1)];
    return (worth * percent + 50) / 100;
}

// Tiers outside 1 to 5 are clamped, so the table index stays within its five rows.
std::string CustomerOverlay::greeting(int tier, bool second, const std::string& subType) {
    tier = std::clamp(tier, 1, 5);
    if (tier == 4 && second) return "Fine " + subType + " you have there.";
    return GREETINGS[tier - 1][second ? 1 : 0];
}

// The scene is built in "will". The "did" phase does no more than check whether that worked, so
// closing is asked for after the overlay has opened and not in the middle of opening.
void CustomerOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase == "did") {
        // Opened for a slot without a sale or an unknown buyer: nothing to pay.
        if (!_item) closeOverlay();
        return;
    }
    if (e.phase != "will") return;
    const auto args = screenArgs<CustomerOverlayArgs>(e);
    _parent = dynamic_cast<MainMenu*>(e.parent);
    _slot = args.slotID;
    _sold = false;
    const auto sale = player().sale(_slot);
    for (const auto& c : world().customerList)
        if (c && c->id == args.customerID) _customer = c;
    shade(ModalBackdrop::DEFAULT_ALPHA);
    // Returning here leaves the haggle panel and the sell button unbuilt. An empty _item is the
    // sign by which the "did" phase closes the overlay and sell() does nothing.
    if (!sale || !sale->item || !_customer) return;
    _item = sale->item;
    // The value of the whole stack on sale. It stays fixed while the overlay is open, and each
    // step's price is worked out from it, so rounding does not add up as the knob goes back and
    // forth.
    _worth = Sale::unitSellValue(*_item) * stackAmount(*_item);
    _price = _worth;
    _step = START_STEP;

    _portrait = d::newGroup(view().get());
    if (auto picture = newGraphic(*_customer, PORTRAIT.px(), PORTRAIT.py(), _portrait.get()))
        picture->xScale = picture->yScale = PORTRAIT_SCALE;

    // Over the portrait, whose frame reaches under a long name's first letters.
    _name = d::newGroup(view().get());
    auto name = label(_customer->name, NAME, titleFont, 60, 0, engine::TextAlign::Center, _name.get());
    titlePlate(_name.get(), *name);

    _card = d::newGroup(view().get());
    newStackCard(*_item, CARD.px(), CARD.py(), _card.get(), true);

    // The haggle panel: it and the knob take touches, so a tap there closes nothing.
    _haggle = d::newGroup(view().get());
    auto box = d::newRoundedRect(_haggle.get(), 0.65f * W_, BAR_Y - 20, BAR_W + 80, 100, 10);
    box->setFillColor(0, 0, 0, 0.75f);
    box->addTouchListener(blockTouch);
    if (auto coin = d::newImageRect(_haggle.get(), "UI/Coin.png", 36, 36))
        coin->x = 0.65f * W_ - 50, coin->y = BAR_Y - 45;
    _priceShadow = d::newText(_haggle.get(), "", 0.65f * W_ + 2, BAR_Y - 43, numberFont, 46);
    _priceShadow->setFillColor(0, 0, 0, 1);
    _priceText = d::newText(_haggle.get(), "", 0.65f * W_, BAR_Y - 45, numberFont, 46);
    if (auto bar = d::newImageRect(_haggle.get(), "UI/Haggle Bar.png", BAR_W, BAR_H))
        bar->x = 0.65f * W_, bar->y = BAR_Y;
    _knob = d::newImageRect(_haggle.get(), "UI/Haggle Button.png", KNOB_RADIUS, KNOB_RADIUS);
    // applyStep writes to _knob without a check, so a plain circle takes its place when the
    // picture can't be loaded. The picture's side is KNOB_RADIUS, hence the circle's radius of
    // half that.
    if (!_knob) _knob = d::newCircle(_haggle.get(), 0, 0, KNOB_RADIUS / 2);
    _knob->y = BAR_Y;
    // An unseen touch area with twice the radius of the drawn knob, easier to hit with a finger.
    // With alpha 0 it needs isHitTestable to receive touches. applyStep moves it along with the
    // knob.
    auto area = d::newCircle(_haggle.get(), 0, BAR_Y, KNOB_RADIUS);
    area->alpha = 0, area->isHitTestable = true;
    _knobArea = area;
    area->addTouchListener([this](engine::TouchEvent& ev) {
        auto* core = engine::Core::current();
        if (ev.phase == "began") {
            // The focus is tied to this touch's id, so that the drag keeps reaching the area when
            // the finger runs ahead of the knob. It is given back on "ended" and on "cancelled"
            // alike.
            if (core) core->stage().setFocus(_knobArea, ev.id);
        } else if (ev.phase == "moved") {
            moveKnob(ev.x);
        } else if (ev.phase == "ended" || ev.phase == "cancelled") {
            if (core) core->stage().setFocus(nullptr, ev.id);
        }
        return true;
    });

    _sellButton =
        ConfirmButton::create(SELL.px(), SELL.py(), view().get(), onRelease([this] { sell(); }), "Sell");

    _greeting = d::newGroup(view().get());
    auto gbox = d::newRoundedRect(_greeting.get(), GREETING.px(), GREETING.py(), GREETING_W, GREETING_H, 8);
    gbox->setFillColor(0, 0, 0, 0.75f);
    const bool second = engine::Random::between(1, 2) == 2;
    auto words =
        label(greeting(_customer->getFavorTier(), second, subTypeOf(*_item)), {GREETING.x, GREETING.y},
              textFont, 18, GREETING_W - 16, engine::TextAlign::Left, _greeting.get());
    (void)words;

    // Needs the knob, its touch area, both price texts and the sell button, as it writes to them
    // all. It therefore comes after they are built.
    applyStep(START_STEP);
    _price = _worth; // the plain value at opening

    slide(_haggle, 1.5f * W_, 0, true, ENTRANCE_MS);
    slideParts(true, ENTRANCE_MS);
    // The shell's shared group goes behind the overlay; hide brings it to the front again.
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
}

// The object's present position counts as its place in the scene, so it must be laid out before
// the call. Sliding in jumps to the offset and tweens back to that place; sliding out tweens from
// it to the offset. A null object is skipped.
void CustomerOverlay::slide(const engine::DisplayObjectPtr& obj, float dx, float dy, bool in, double ms) {
    if (!obj) return;
    engine::TweenParams p;
    p.time = ms;
    const float x = obj->x, y = obj->y;
    if (in) {
        obj->x = x + dx, obj->y = y + dy;
        p.x = x, p.y = y;
    } else {
        p.x = x + dx, p.y = y + dy;
    }
    engine::Core::get().transitions().to(obj, p);
}

// The card from the right, the portrait and the greeting from the left, the name from above and
// "Sell" from below; in to their places or out from them.
void CustomerOverlay::slideParts(bool in, double ms) {
    slide(_card, 1.5f * W_, 0, in, ms);
    slide(_portrait, -0.5f * W_, 0, in, ms);
    slide(_greeting, -0.5f * W_, 0, in, ms);
    slide(_name, 0, -0.5f * H_, in, ms);
    slide(_sellButton, 0, 1.5f * H_, in, ms);
}

// Steps lie 53 apart and the slack is 27, a little over half. From step 4 at x 434 the knob goes
// to step 5, at 487, once the touch passes 461; it goes back only below 460. That small overlap
// stops it from flickering between two steps. Touches outside the bar's range are ignored.
void CustomerOverlay::moveKnob(float x) {
    if (x < MOVE_MIN_X || x > MOVE_MAX_X) return;
    // One step at most per move event.
    if (x > knobX(_step) + STEP_SLACK && _step < STEPS) {
        applyStep(_step + 1);
    } else if (x < knobX(_step) - STEP_SLACK && _step > 1) {
        applyStep(_step - 1);
    }
}

// The one place where a step takes effect, so the knob, its area, both texts and the button can't
// drift apart.
void CustomerOverlay::applyStep(int step) {
    _step = std::clamp(step, 1, STEPS);
    _knob->x = knobX(_step);
    _knobArea->x = knobX(_step);
    _price = priceAt(_worth, _step);
    _priceText->setText(std::to_string(_price));
    _priceShadow->setText(std::to_string(_price));
    // Steps 6 and 7, at 110 and 115 percent, can be looked at but not sold at: the price turns red
    // and the button is disabled.
    if (_step > LAST_SELLING_STEP) {
        _priceText->setFillColor(colorTable("Red").value_or(engine::Color{1, 0, 0, 1}));
        _sellButton->disable();
    } else {
        _priceText->setFillColor(fontColor);
        _sellButton->enable();
    }
}

// A worth of 200 sold at step 2 pays 180 gold and adds 2 favour; at step 5 it pays 210 and costs 1
// favour.
void CustomerOverlay::sell() {
    if (_sold || !_item || _step > LAST_SELLING_STEP) return;
    // Set before anything is paid, so a second tap during the closing delay returns at the guard
    // above.
    _sold = true;
    playSound(&Sounds::goldSound);
    player().addGold(_price);
    // The sold units are counted while the slot still has its sale, hence before endSale.
    if (auto sale = player().sale(_slot); sale && sale->item)
        player().countItems("sold", *sale->item, Inventory::unitsOf(*sale->item));
    player().endSale(_slot);
    if (auto* app = Shell::currentPtr(); app && app->title) app->title->updateGold();
    _customer->addFavor(FAVOR[static_cast<size_t>(_step - 1)]);

    namespace d = engine::display;
    _soldBox = d::newGroup(view().get());
    auto box = d::newRoundedRect(_soldBox.get(), CARD.px(), CARD.py(), 0.2f * W_, 0.13f * H_, 8);
    box->setFillColor(0, 0, 0, 0.85f);
    label("Sold!", CARD, textFont, 34, 0, engine::TextAlign::Center, _soldBox.get());
    slide(_soldBox, 1.5f * W_, 0, true, SOLD_MS);

    // "Sold!" stands for a second, then the parts slide out, and a second timer closes the overlay
    // once they are gone. Both handles are kept so that hide can cancel them; this callback uses
    // the overlay and must not run after it has gone.
    _endSaleTimer = engine::Core::get().timers().performWithDelay(EXIT_DELAY_MS, [this] {
        // The haggle panel stays.
        slide(_soldBox, 1.5f * W_, 0, false, EXIT_MS);
        slideParts(false, EXIT_MS);
        _closeTimer = engine::Core::get().timers().performWithDelay(EXIT_MS, [] { closeOverlay(); });
    });
}

void CustomerOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _endSaleTimer.cancel();
    _closeTimer.cancel();
    auto& transitions = engine::Core::get().transitions();
    // Parts that were not built are null and are passed over, as happens when show returned early
    // or nothing was sold.
    for (const engine::DisplayObjectPtr& obj : std::initializer_list<engine::DisplayObjectPtr>{
             _name, _portrait, _card, _haggle, _greeting, _soldBox, _sellButton})
        if (obj) transitions.cancel(obj.get());
    // The parent is compared with the menu now on show before it is used, so a pointer to a menu
    // that has since been left is not followed.
    if (_sold && _parent && MainMenu::onShow() == _parent) {
        _parent->unloadSellSlots();
        _parent->drawSellSlots();
    }
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

} // namespace game
