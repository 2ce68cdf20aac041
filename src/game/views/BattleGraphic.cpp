/*
 * Draws one combatant as a display group and plays its entrance, fades and tints. create builds
 * the sprite, touch box and level tag and shows the "Idle" frame, so the figure is complete before
 * an animation method is called. startAnim slides the sprite and an enemy's tag separately, while
 * the three fades tween the alpha of the whole group. Status icons come later, are keyed by status
 * name in statusGraphics, and leave the map when they are removed or the group is cleared.
 */
#include "game/views/BattleGraphic.h"

#include "engine/display/Display.h"
#include "game/adventure/Combatant.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/content/AnimationData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {

constexpr double ENTRANCE_TIME = 250;
constexpr double FADE_TIME = 250;
constexpr double DEATH_TIME = 500;
constexpr float LEVEL_SIZE = 18;
constexpr float LEVEL_RISE = 0.03f * H_;
constexpr float LEVEL_RADIUS = 8;
constexpr float LEVEL_ALPHA = 0.8f;
constexpr float LEVEL_SHIFT = 0.0075f * W_;
constexpr float GREY = 0.5f;

struct IconPlace {
    float side;
    float dx, dy; // fractions of the width and height from the origin
};

// Where a status icon stands, by status; the first six share one spot, as do the last three.
std::optional<IconPlace> iconPlace(const std::string& status, bool isHero) {
    // A hero's large icon stands higher than an enemy's, at 0.22 of the height above the origin
    // against 0.14.
    if (status == "Taunt" || status == "Silence" || status == "Stun" || status == "Defend" ||
        status == "Block" || status == "Protect")
        return IconPlace{128, 0, isHero ? -0.22f : -0.14f};
    if (status == "Mend") return IconPlace{32, -0.015f, 0.015f};
    if (status == "Refresh") return IconPlace{32, 0.1f, 0.015f};
    if (status == "Bleed") return IconPlace{32, -0.1f, 0.015f};
    if (status == "Enchant Weapon" || status == "Enchant Armor" || status == "Dread Spikes")
        return IconPlace{64, 0, -0.08f};
    // An unlisted status has no place, which makes addStatusGraphic draw nothing for it.
    return std::nullopt;
}

std::vector<engine::SpriteSequence> sequences() {
    std::vector<engine::SpriteSequence> out;
    for (const auto& row : animSequenceData(CHARACTER_ANIM))
        out.push_back({row.name, row.start, row.count});
    return out;
}

} // namespace

std::shared_ptr<BattleGraphic> BattleGraphic::create(const Combatant& c, float x, float y,
                                                     engine::Group* group, int id, TouchHandler onEvent) {
    namespace d = engine::display;
    auto g = std::make_shared<BattleGraphic>();
    d::insert(group, g);
    g->x = x, g->y = y;
    g->id = id;
    g->name = c.name, g->type = c.type, g->className = c.className;
    g->charSize = float(c.size);
    g->xReal = x, g->yReal = y;
    g->_spriteX = float(c.xPad) * W_, g->_spriteY = float(c.yPad) * H_;

    const AnimSheetRow* layout = findAnimSheet(CHARACTER_ANIM);
    // Without a layout row the sheet is cut into four frames of 256 by 256.
    auto sheet = d::newImageSheet(c.sheet, layout ? layout->width : 256, layout ? layout->height : 256,
                                  layout ? layout->numFrames : 4);
    g->character = d::newSprite(g.get(), sheet, sequences());
    // Anchored at its bottom edge, the sprite grows upward from its foot point whatever charSize
    // is.
    g->character->anchorY = 1;
    g->character->x = g->_spriteX, g->character->y = g->_spriteY;
    g->showFrame("Idle");

    // Centred 0.18 H above the origin and 0.38 H high, the box reaches from 0.37 H above it to
    // 0.01 H below.
    g->touchRect = d::newRect(g.get(), 0, -TOUCH_RISE * H_, TOUCH_W * W_, TOUCH_H * H_);
    g->touchRect->isVisible = false;
    g->touchRect->isHitTestable = true;
    g->touchRect->set<int>("id", id);
    g->touchRect->set<bool>("canGetInfo", true);
    g->touchRect->set<float>("xReal", x);
    g->touchRect->set<float>("yReal", y);
    if (onEvent) g->touchRect->addTouchListener(onEvent);

    const std::string level = "Lv " + std::to_string(c.level);
    // The text is made without a parent because its measured size decides the size of the box
    // behind it. It joins the group only after the box, so it is drawn on top.
    g->lvText = d::newText(nullptr, level, 0, 0, textFont, LEVEL_SIZE, 0, engine::TextAlign::Center);
    const float textW = g->lvText->width, textH = g->lvText->height;
    g->lvModal =
        d::newRoundedRect(g.get(), g->_spriteX + LEVEL_SHIFT, -LEVEL_RISE, textW + 10, textH, LEVEL_RADIUS);
    g->lvModal->setFillColor(0, 0, 0, LEVEL_ALPHA);
    g->insert(g->lvText);
    g->lvText->x = g->lvModal->x, g->lvText->y = g->lvModal->y;
    g->lvText->setFillColor(fontColor);
    // Other figures keep the tag's objects at zero alpha, so the pointers are set for every type.
    if (c.type != "Enemy") g->lvModal->alpha = g->lvText->alpha = 0;
    return g;
}

void BattleGraphic::showFrame(const std::string& sequence) {
    if (!character) return;
    character->setSequence(sequence);
    // The size is set again after the sequence change, so every frame shows as a square of
    // charSize.
    character->width = character->height = charSize;
}

void BattleGraphic::startAnim() {
    const bool isHero = type != "Enemy";
    // Heroes come in from one full width to the left, enemies from one full width to the right.
    const float from = isHero ? -W_ : W_;
    character->x = _spriteX + from;
    tween(character, {.x = _spriteX, .time = ENTRANCE_TIME});
    if (!isHero) {
        for (const engine::DisplayObjectPtr& part :
             {engine::DisplayObjectPtr(lvModal), engine::DisplayObjectPtr(lvText)}) {
            // The tag starts with the same offset and takes the same time as the sprite, so the
            // two move as one.
            part->x = _spriteX + LEVEL_SHIFT + from;
            tween(part, {.x = _spriteX + LEVEL_SHIFT, .time = ENTRANCE_TIME});
        }
    }
}

void BattleGraphic::introAnim() {
    tween(shared_from_this(), {.alpha = 1.f, .time = FADE_TIME});
}
void BattleGraphic::outroAnim() {
    tween(shared_from_this(), {.alpha = 0.f, .time = FADE_TIME});
}
void BattleGraphic::fadeDeath() {
    // Takes twice as long as outroAnim; only the alpha changes and the children stay in the group.
    tween(shared_from_this(), {.alpha = 0.f, .time = DEATH_TIME});
}

void BattleGraphic::setEnable(bool flag) {
    // Only the touch box is switched; the picture looks the same either way.
    if (touchRect) touchRect->touchEnabled = flag;
}

bool BattleGraphic::isEnabled() const {
    return touchRect && touchRect->touchEnabled;
}

void BattleGraphic::hideLevel() {
    if (lvModal) lvModal->alpha = 0;
    if (lvText) lvText->alpha = 0;
}

void BattleGraphic::shadow() {
    if (character) character->setFillColor(GREY, GREY, GREY);
}

void BattleGraphic::removeShadow() {
    if (character) character->setFillColor(1, 1, 1);
}

bool BattleGraphic::statusCheck(const std::string& status) const {
    return statusGraphics.count(status) > 0;
}

void BattleGraphic::addStatusGraphic(const std::string& status) {
    const auto place = iconPlace(status, type != "Enemy");
    // A status without a place, or below without a picture, gets no map entry, so statusCheck goes
    // on answering false for it.
    if (!place) return;
    auto icon = engine::display::newImageRect(this, "Skills/" + status + "_64.png", place->side, place->side);
    if (!icon) return;
    icon->x = place->dx * W_, icon->y = place->dy * H_;
    statusGraphics[status] = icon;
}

void BattleGraphic::removeStatusGraphic(const std::string& status) {
    auto it = statusGraphics.find(status);
    if (it == statusGraphics.end()) return;
    // The icon leaves the display before its entry is erased, because the iterator is needed to
    // reach it.
    it->second->removeSelf();
    statusGraphics.erase(it);
}

void BattleGraphic::clear() {
    if (isRemoved()) return;
    while (numChildren() > 0)
        child(numChildren() - 1)->removeSelf();
    // The icons were children and have just been removed, so the map must not go on reporting
    // them.
    statusGraphics.clear();
}

} // namespace game
