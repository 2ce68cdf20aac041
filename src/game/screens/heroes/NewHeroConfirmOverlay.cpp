/*
 * Sells the player a new hero in two steps on one panel, first the price and then the name. show
 * finds the price from the number of heroes already on the roster and leaves "Confirm" usable only
 * if it can be paid. The first press turns the panel into a name form, and the second, possible
 * only with a valid name, hires. hire checks the price again, takes the gold, adds the hero and
 * leaves for another screen.
 */
#include "game/screens/heroes/NewHeroConfirmOverlay.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color PANEL_COLOR{0.05f, 0.05f, 0.05f, 1};
constexpr Spot PANEL_AT{0.5f, 0.5f};
constexpr Extent PANEL_SIZE{1.1f, 0.5f};
constexpr Spot CAPTION{0.5f, 0.34f};
constexpr Spot PRICE{0.5f, 0.5f};
constexpr Spot FIELD{0.5f, 0.45f};
constexpr Spot RULE1{0.5f, 0.55f};
constexpr Spot RULE2{0.5f, 0.61f};
constexpr Spot CONFIRM{0.38f, 0.72f};
constexpr Spot CANCEL{0.62f, 0.72f};
constexpr float FIELD_WIDTH = 180, FIELD_HEIGHT = 30;
constexpr float CAPTION_SIZE = 50, PRICE_SIZE = 30;

} // namespace

bool NewHeroConfirmOverlay::validName(const std::string& name) {
    // The length is counted in bytes, and letterCheck runs only on a name that is neither empty
    // nor too long.
    return !name.empty() && name.size() <= NAME_LIMIT && letterCheck(name);
}

void NewHeroConfirmOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    _args = screenArgs<Args>(e);
    // hide leaves the name and the step as they were, so each showing has to start again from the
    // price.
    _heroName.clear();
    _naming = false;
    shade(0.6f);
    panel(PANEL_AT, PANEL_SIZE, PANEL_COLOR)->addTouchListener(blockTouch);
    // Made before the caption so that it lies beneath it. Both are kept, because setCaption has to
    // change the two together.
    _captionShadow = label("Hire Hero", {CAPTION.x + 0.004f, CAPTION.y + 0.007f}, titleFont, CAPTION_SIZE, 0,
                           engine::TextAlign::Center);
    _captionShadow->setFillColor(0, 0, 0);
    _caption = label("Hire Hero", CAPTION, titleFont, CAPTION_SIZE, 0, engine::TextAlign::Center);

    // Five heroes have no sixth price; a price above the purse cannot be paid.
    const std::size_t hired = world().heroList.size();
    // The count doubles as the index of the next price: with two heroes hired, entry 2 is the
    // price of the third. It must be tested before the table is read.
    const bool priced = hired < newHeroCost.size();
    const int64_t price = priced ? newHeroCost[hired] : 0;
    // The price line has a group of its own so that namingStep can clear it in one call and leave
    // the rest of the panel.
    _priceLine = d::newGroup(view().get());
    if (priced) {
        if (price == 0) {
            label("Hire a " + _args.heroClass + "?", PRICE, titleFont, PRICE_SIZE, 0,
                  engine::TextAlign::Center, _priceLine.get());
        } else {
            auto words = label("Hire a " + _args.heroClass + " for", PRICE, titleFont, PRICE_SIZE, 0,
                               engine::TextAlign::Left, _priceLine.get());
            auto coin = d::newImageRect(_priceLine.get(), "UI/Coin.png", 30, 30);
            auto amount = d::newText(_priceLine.get(), std::to_string(price), 0, PRICE.py(), numberFont, 34);
            amount->setFillColor(fontColor);
            auto mark =
                label("?", PRICE, titleFont, PRICE_SIZE, 0, engine::TextAlign::Left, _priceLine.get());
            // One line centred: words, coin, amount, "?".
            const float total = words->width + 40 + amount->width + mark->width + 6;
            // The 40 in total is 20 on each side of the coin's centre, and the 6 is the gap before
            // "?". With words 200, amount 60 and mark 10 wide, total is 316: the line starts 158
            // left of the centre, the coin is centred 220 along, the amount starts at 240 and the
            // mark at 306.
            float x = PRICE.px() - total / 2;
            words->anchorX = 0, words->x = x, x += words->width + 20;
            if (coin) coin->x = x, coin->y = PRICE.py();
            x += 20;
            amount->anchorX = 0, amount->x = x, x += amount->width + 6;
            mark->anchorX = 0, mark->x = x;
        }
    }
    _confirm = button(CONFIRM, "Confirm", [this] {
        if (!_naming)
            namingStep();
        else if (validName(_heroName))
            hire();
    });
    // Without a price the value is 0, which any purse could pay, so the missing price needs its
    // own test.
    if (!priced || price > player().gold) _confirm->disable();
    button(CANCEL, "Cancel", closeOverlay, "Cancel");
}

void NewHeroConfirmOverlay::setCaption(const std::string& text) {
    _caption->setText(text);
    _captionShadow->setText(text);
}

void NewHeroConfirmOverlay::namingStep() {
    _naming = true;
    setCaption("Name Hero");
    _priceLine->removeAll();
    // Stays off until nameEdited accepts a name, which makes an empty field impossible to confirm.
    _confirm->disable();
    label("- MAX of 7 characters", RULE1, textFont, 16, 0, engine::TextAlign::Center);
    label("- Can ONLY use letters", RULE2, textFont, 16, 0, engine::TextAlign::Center);
    _field = engine::display::newTextField(view().get(), FIELD.px(), FIELD.py(), FIELD_WIDTH, FIELD_HEIGHT);
    _field->fontSize = 18;
    _field->onUserInput = [this](const engine::UserInputEvent& ev) {
        if (ev.phase == "editing" || ev.phase == "ended" || ev.phase == "submitted") nameEdited(ev.text);
    };
}

// Checked on every edit, so the name kept and "Confirm" always match the field.
void NewHeroConfirmOverlay::nameEdited(const std::string& text) {
    // A rejected text also clears the name kept from an earlier edit, so a name that was valid
    // before cannot be hired under.
    if (validName(text)) {
        _heroName = text;
        _confirm->enable();
    } else {
        _heroName.clear();
        _confirm->disable();
    }
}

void NewHeroConfirmOverlay::hire() {
    auto& app = Shell::current();
    World& w = app.world;
    // The roster and the purse are read afresh, because the values show worked with belong to the
    // moment the panel opened.
    const std::size_t hired = w.heroList.size();
    if (hired >= newHeroCost.size()) return;
    const int64_t price = newHeroCost[hired];
    if (price > w.player->gold) return;
    w.player->removeGold(price);
    if (app.title) app.title->updateGold();
    // Ids run from 1 in roster order: with two heroes the new one gets id 3 and index 2, the
    // relation the stats sheet relies on when it looks up id - 1.
    const int id = int(hired) + 1;
    w.heroList.push_back(std::make_shared<Hero>(
        engine::Json{{"id", id}, {"name", _heroName}, {"class", _args.heroClass}}, &w));
    // The first three heroes also join team 1; later ones are only added to the roster.
    if (id <= 3) w.player->addHeroToTeam(1, id);
    // The hero comes with the equipment it wears.
    for (const auto& item : w.heroList.back()->equipment)
        if (item) w.countItems("made", item->name, 1);
    // An ordinary hire goes to the hero menu. One made during a tutorial marks its row as viewed
    // and goes on to the quests.
    if (!_args.tutorialID) {
        openScreen("HeroMenu", {.effect = SceneEffect::ZoomOutInFade, .time = milliseconds(100)});
        if (app.globalGroup) app.globalGroup->toFront();
    } else {
        w.Game->tutorialViewed[*_args.tutorialID] = 1;
        openScreen("QuestMenu", {.effect = SceneEffect::SlideLeft, .time = milliseconds(200)});
    }
}

void NewHeroConfirmOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // The field exists only if the naming step was reached.
    if (_field) {
        auto& stage = engine::Core::get().stage();
        // Focus is given up before the field is removed, so the stage is not left pointing at a
        // field that is gone; focus held by another object is left alone.
        if (stage.keyboardFocus() == _field) stage.setKeyboardFocus(nullptr);
        _field->removeSelf();
        _field.reset();
    }
}

} // namespace game
