/*
 * Draws a screen's title bar: a caption, the options and shop icons, and counters for gold, keys,
 * silver and resources. The constructor builds all the objects once; after that the methods change
 * their texts, places, stacking and visibility. Numbers come from the player through updateGold,
 * which runs at construction and again on each gold event from the bus. Showing and hiding is
 * separate from this, so hidden counters are kept up to date too. Keys and silver also depend on
 * the player's progress, which is checked in the constructor and in showTitle.
 */
#include "game/ui/TitleBar.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/ui/CaptionBar.h"
#include "game/ui/PictureButton.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float CAPTION_X = CaptionPlace::X;
constexpr float CAPTION_Y = CaptionPlace::Y;
constexpr float SHADOW_DX = CaptionPlace::SHADOW_DX;
constexpr float SHADOW_DY = CaptionPlace::SHADOW_DY;
constexpr float TEXT_SHADOW = 2; // the counters' shadows, in content units

constexpr float ICON_SIZE = 42;
constexpr float OPTION_X = 0.04f * W_;
constexpr float ICON_Y = 0.07f * H_;
// One icon width further right plus 6, which leaves a gap of 6 between the two icons.
constexpr float IAP_X = OPTION_X + ICON_SIZE + 6;

constexpr float RIGHT_EDGE = 0.985f * W_;
constexpr float GOLD_Y = 0.085f * H_;
constexpr float GOLD_SIZE = 50;
constexpr float COIN_SIZE = 40;
constexpr float COIN_GAP = 0.03f * W_;
constexpr float KEY_Y = 0.2f * H_;
constexpr float KEY_SIZE = 40;

constexpr float SILVER_X = OPTION_X;
constexpr float SILVER_Y = 0.19f * H_;
constexpr float SILVER_COIN_SIZE = 35;
// Starts 6 units right of the coin's edge: 17.5 + 6 = 23.5 from its centre.
constexpr float SILVER_TEXT_X = SILVER_X + SILVER_COIN_SIZE / 2 + 6;
constexpr float SILVER_SIZE = 40;

constexpr float RESOURCE_Y = 0.22f * H_;
constexpr float RESOURCE_ICON = 42;
constexpr float RESOURCE_SPACING = 0.15f * W_;
// Leaves three spacings up to RIGHT_EDGE, so the first icon's left edge is at 0.535 of the width;
// a fourth resource would run past the edge.
constexpr float RESOURCE_FIRST_X = RIGHT_EDGE - 3 * RESOURCE_SPACING + RESOURCE_ICON / 2;
constexpr float PLATE_WIDTH = RESOURCE_SPACING - 8; // room for the icon and four digits
constexpr float PLATE_HEIGHT = 30;
constexpr float RESOURCE_TEXT_SIZE = 32;

// Null without a shell or a player, so callers must check. It is looked up on each call and not
// stored, so the bar follows a replaced player.
const Player* thePlayer() {
    auto* app = Shell::currentPtr();
    return app && app->world.player ? app->world.player.get() : nullptr;
}

// Without a shell there is neither a click nor an overlay.
void openOverlay(const char* name) {
    if (!Shell::currentPtr()) return;
    playClick();
    openScreen(name, {.kind = ScreenKind::Overlay});
}

// Starts empty; updateGold fills in the number. An anchorX of 1 pins the right end at x and 0 the
// left end, so a longer number grows away from the pinned side.
engine::TextPtr numberText(engine::Group* g, float x, float y, float size, float anchorX) {
    auto t = engine::display::newText(g, "", x, y, numberFont, size);
    t->anchorX = anchorX;
    return t;
}

} // namespace

TitleBar::TitleBar(engine::Group& parent, const std::string& caption, bool iaps) : _iaps(iaps) {
    eventBus().registerHandler(EventBus::PLAYER_GOLD_CHANGED, *this);
    namespace d = engine::display;
    _group = d::newGroup(&parent);
    auto* g = _group.get();

    _captionShadow =
        d::newText(g, caption, CAPTION_X + SHADOW_DX, CAPTION_Y + SHADOW_DY, titleFont, largeFontSize);
    _captionShadow->setFillColor(0, 0, 0);
    _caption = d::newText(g, caption, CAPTION_X, CAPTION_Y, titleFont, largeFontSize);
    _caption->setFillColor(fontColor);
    _caption->xScale = _captionShadow->xScale = fontScale;

    // Makes the touch function of an icon: it opens the named overlay and claims the touch.
    auto touchIcon = [](const char* overlay) {
        return TouchFunction([overlay](engine::TouchEvent&) {
            openOverlay(overlay);
            return true;
        });
    };
    _optionIcon = PictureButton::create(OPTION_X, ICON_Y, g, "UI/Cog.png", "UI/Cog_Over.png", ICON_SIZE,
                                        ICON_SIZE, touchIcon("OptionsOverlay"));
    _iapIcon = PictureButton::create(IAP_X, ICON_Y, g, "UI/money bag.png", "UI/money bag_Over.png", ICON_SIZE,
                                     ICON_SIZE, touchIcon("IAPOverlay"));

    // Gets no position yet, since that depends on the width of the gold text; updateGold places
    // it.
    _goldCoin = d::newImageRect(g, "UI/Coin.png", COIN_SIZE, COIN_SIZE);
    _goldShadow = numberText(g, RIGHT_EDGE + TEXT_SHADOW, GOLD_Y + TEXT_SHADOW, GOLD_SIZE, 1);
    _goldShadow->setFillColor(0, 0, 0);
    _goldAmount = numberText(g, RIGHT_EDGE, GOLD_Y, GOLD_SIZE, 1);
    _goldAmount->setFillColor(fontColor);

    _keyIcon = d::newImageRect(g, "UI/Key_Icon.png", COIN_SIZE, COIN_SIZE);
    _keyShadow = numberText(g, RIGHT_EDGE + TEXT_SHADOW, KEY_Y + TEXT_SHADOW, KEY_SIZE, 1);
    _keyShadow->setFillColor(0, 0, 0);
    _keyAmount = numberText(g, RIGHT_EDGE, KEY_Y, KEY_SIZE, 1);
    _keyAmount->setFillColor(fontColor);

    _silverCoin = d::newImageRect(g, "UI/Silver_Coin.png", SILVER_COIN_SIZE, SILVER_COIN_SIZE);
    // An image may be null, so it is checked here and in setShown; the texts are used unchecked.
    if (_silverCoin) _silverCoin->x = SILVER_X, _silverCoin->y = SILVER_Y;
    _silverShadow = numberText(g, SILVER_TEXT_X + TEXT_SHADOW, SILVER_Y + TEXT_SHADOW, SILVER_SIZE, 0);
    _silverShadow->setFillColor(0, 0, 0);
    _silverAmount = numberText(g, SILVER_TEXT_X, SILVER_Y, SILVER_SIZE, 0);
    // Falls back to the common font colour if the table has no "Silver".
    _silverAmount->setFillColor(colorTable("Silver").value_or(fontColor));

    for (size_t i = 0; i < RESOURCES.size(); ++i) {
        const float x = RESOURCE_FIRST_X + RESOURCE_SPACING * float(i);
        Counter c;
        // The plate's left edge meets the icon's left edge, half an icon left of x. With three
        // resources the last plate ends 8 units short of RIGHT_EDGE.
        c.plate = d::newRoundedRect(g, x - RESOURCE_ICON / 2 + PLATE_WIDTH / 2, RESOURCE_Y, PLATE_WIDTH,
                                    PLATE_HEIGHT, 8);
        c.plate->setFillColor(0, 0, 0, 0.7f);
        c.icon = d::newImageRect(g, std::string("Materials/") + RESOURCES[i] + "_c.png", RESOURCE_ICON,
                                 RESOURCE_ICON);
        if (c.icon) c.icon->x = x, c.icon->y = RESOURCE_Y;
        c.amount = d::newBitmapText(g, "", BITMAP_FONT_NUMBERS, RESOURCE_TEXT_SIZE, x + RESOURCE_ICON / 2 + 4,
                                    RESOURCE_Y);
        c.amount->anchorX = 0;
        c.amount->setFillColor(fontColor);
        _resources.push_back(std::move(c));
    }

    // Has to come after the loop above, because it writes into each resource's counter.
    updateGold();
    showGold(true);
    setShown(_optionIcon, true);
    showKeys(keysAllowed());
    showSilver(silverAllowed());
    // A shop switched off never shows its icon, not even before the first showTitle.
    setShown(_iapIcon, silverAllowed() && _iaps);
    // Resources stay hidden until showResources is called.
    showResourceCounters(false);
}

TitleBar::~TitleBar() = default;

std::string TitleBar::goldText(double gold) {
    return modifyNumberOverflow(gold, GOLD_THRESHOLD, true);
}

std::string TitleBar::resourceText(double amount) {
    return modifyNumberOverflow(amount, RESOURCE_THRESHOLD);
}

// With 3 and 5 this gives "3/5".
std::string TitleBar::keysText(int key, int totalKeys) {
    return std::to_string(key) + "/" + std::to_string(totalKeys);
}

void TitleBar::setShown(const engine::DisplayObjectPtr& obj, bool shown) {
    if (obj) obj->isVisible = shown;
}

// The shadow is raised first and the caption second, so the caption ends up above its shadow.
void TitleBar::changeText(const std::string& caption) {
    _captionShadow->setText(caption);
    _caption->setText(caption);
    _captionShadow->toFront();
    _caption->toFront();
}

// Call it after each change of the gold text: a text 90 wide puts the coin's centre 90 plus
// COIN_GAP left of RIGHT_EDGE.
void TitleBar::placeGoldCoin() {
    if (_goldCoin) _goldCoin->x = RIGHT_EDGE - _goldAmount->width - COIN_GAP, _goldCoin->y = GOLD_Y;
}

void TitleBar::placeKeyIcon() {
    if (_keyIcon) _keyIcon->x = RIGHT_EDGE - _keyAmount->width - COIN_GAP, _keyIcon->y = KEY_Y;
}

void TitleBar::onEvent(const BusEvent& event) {
    if (event.name == EventBus::PLAYER_GOLD_CHANGED) updateGold();
}

// Refreshes all the counters, not just gold. A change of silver, keys or resources alone shows up
// with the next gold event or a direct call.
void TitleBar::updateGold() {
    const Player* p = thePlayer();
    // Without a player the old texts stay, empty at first.
    if (!p) return;
    const std::string gold = goldText(double(p->gold));
    _goldAmount->setText(gold);
    _goldShadow->setText(gold);
    placeGoldCoin();
    const std::string silver = std::to_string(p->silver);
    _silverAmount->setText(silver);
    _silverShadow->setText(silver);
    updateKeys();
    // Relies on _resources having one entry for each of RESOURCES, in the same order.
    for (size_t i = 0; i < RESOURCES.size(); ++i)
        _resources[i].amount->setText(resourceText(p->getResourceAmount(RESOURCES[i])));
}

// Changes text and icon place only; whether keys are visible is left to showKeys.
void TitleBar::updateKeys() {
    const Player* p = thePlayer();
    if (!p) return;
    const std::string keys = keysText(p->key, p->totalKeys);
    _keyAmount->setText(keys);
    _keyShadow->setText(keys);
    placeKeyIcon();
}

// False without a player. A level gained while the bar is up takes effect at the next showTitle.
bool TitleBar::keysAllowed() const {
    const Player* p = thePlayer();
    return p && p->highestHeroLevel() >= KEYS_FROM_LEVEL;
}

bool TitleBar::silverAllowed() const {
    auto* app = Shell::currentPtr();
    return app && app->world.Game && app->world.Game->tutorialSeen(SILVER_TUTORIAL_ROW);
}

void TitleBar::showGold(bool shown) {
    setShown(_goldCoin, shown);
    setShown(_goldAmount, shown);
    setShown(_goldShadow, shown);
}

void TitleBar::showKeys(bool shown) {
    setShown(_keyIcon, shown);
    setShown(_keyAmount, shown);
    setShown(_keyShadow, shown);
}

void TitleBar::showSilver(bool shown) {
    setShown(_silverCoin, shown);
    setShown(_silverAmount, shown);
    setShown(_silverShadow, shown);
}

// Switches all counters together, which lets areResourcesShown look at the first one only.
void TitleBar::showResourceCounters(bool shown) {
    for (auto& c : _resources) {
        setShown(c.icon, shown);
        setShown(c.plate, shown);
        setShown(c.amount, shown);
    }
}

// The normal state of the bar. It also ends showResources, bringing back the keys and silver
// hidden there if they are allowed.
void TitleBar::showTitle() {
    showResourceCounters(false);
    showGold(true);
    showKeys(keysAllowed());
    setShown(_optionIcon, true);
    // Here _iaps alone decides, while the constructor also asks silverAllowed.
    setShown(_iapIcon, _iaps);
    showSilver(silverAllowed());
}

// Leaves the caption and the resource counters as they are.
void TitleBar::hideTitle() {
    showGold(false);
    showSilver(false);
    showKeys(false);
    setShown(_optionIcon, false);
    setShown(_iapIcon, false);
}

// The keys' row at 0.2 of the height would collide with the resources at 0.22, so it has to go.
// Gold and the icons stay as they were.
void TitleBar::showResources() {
    showResourceCounters(true);
    showSilver(false);
    showKeys(false);
}

// Does not bring back keys and silver; showTitle does that.
void TitleBar::hideResources() {
    showResourceCounters(false);
}

// These checks read the amount text, which exists even where the icon's image failed to load.
bool TitleBar::isGoldShown() const {
    return _goldAmount->isVisible;
}
bool TitleBar::isKeysShown() const {
    return _keyAmount->isVisible;
}
bool TitleBar::isSilverShown() const {
    return _silverAmount->isVisible;
}
bool TitleBar::isOptionsIconShown() const {
    return _optionIcon && _optionIcon->isVisible;
}
bool TitleBar::isShopIconShown() const {
    return _iapIcon && _iapIcon->isVisible;
}
bool TitleBar::areResourcesShown() const {
    return !_resources.empty() && _resources[0].amount->isVisible;
}

} // namespace game
