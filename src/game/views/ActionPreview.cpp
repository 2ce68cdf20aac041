/*
 * Stacks a combatant's predicted results as tinted text lines on dark boxes, each line further up
 * from the given point, with an arrow and a turn count beside each buff. An entry counts as a buff
 * when it has a tier. create reads combatText once, takes the words from lineText and hands buffs
 * to drawBuffArrows, so later changes to the combatant need a new preview.
 */
#include "game/views/ActionPreview.h"

#include <cstdlib>

#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/adventure/Combatant.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"
#include "game/views/BattleBuffs.h"

namespace game {

namespace {
constexpr float LINE_STEP = 0.08f * H_;
constexpr float BASE_ONE = 0.08f * H_;
constexpr float BASE_MORE = 0.05f * H_;
constexpr float BOX_RADIUS = 12;
constexpr float BOX_ALPHA = 0.6f;
constexpr float BUFF_SHIFT = 35;
constexpr float ARROW_SIDE = 50;
constexpr float ARROW_TEXT_SIZE = 36;
constexpr float ARROW_STEP = 18;

engine::Color tintOf(const CombatTextEntry& entry) {
    // An empty colour name means white, and a name the table lacks also ends as opaque white.
    return colorTable(entry.color.empty() ? "White" : entry.color).value_or(engine::Color{1, 1, 1, 1});
}
} // namespace

std::string ActionPreview::lineText(const CombatTextEntry& entry) {
    // The sign is dropped, so an amount of -35 reads \"~35\". Damage without an amount falls
    // through to the entry's own text.
    if (entry.isDamage && entry.amount()) return "~" + std::to_string(std::abs(*entry.amount()));
    return entry.displayText();
}

engine::GroupPtr ActionPreview::drawBuffArrows(float x, float y, float len, const CombatTextEntry& entry,
                                               engine::Group* group) {
    namespace d = engine::display;
    auto g = d::newGroup(group);
    const int tier = entry.tier.value_or(1);
    const engine::Color tint = tintOf(entry);
    // create passes half the text's width as len, so the arrow's middle stands 5 past the text's
    // right edge. For x = 100, len = 40 and tier -2 the arrow is at 145 and the count at 145 + 36
    // = 181.
    const float arrowX = x + len + 5;
    if (auto arrow = d::newImageRect(g.get(), BattleBuffs::arrowImage(tier), ARROW_SIDE, ARROW_SIDE)) {
        arrow->x = arrowX, arrow->y = y;
        arrow->setFillColor(tint);
    }
    auto turns =
        d::newBitmapText(g.get(), "x" + std::to_string(entry.duration.value_or(0)), BITMAP_FONT_NUMBERS,
                         ARROW_TEXT_SIZE, arrowX + ARROW_STEP * float(std::abs(tier)), y);
    turns->setFillColor(tint);
    return g;
}

std::shared_ptr<ActionPreview> ActionPreview::create(const Combatant& c, float x, float y,
                                                     engine::Group* group) {
    namespace d = engine::display;
    auto p = std::make_shared<ActionPreview>();
    d::insert(group, p);
    p->x = x, p->y = y;
    const auto& lines = c.combatText;
    // A single line stands 0.16 of the height above the point; with several the first is at 0.13
    // and the second at 0.21.
    const float base = lines.size() == 1 ? BASE_ONE : BASE_MORE;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CombatTextEntry& entry = lines[i];
        const bool isBuff = entry.tier.has_value();
        const float size = (isBuff || lines.size() >= 3) ? SMALL_SIZE : SIZE;
        const float lineY = -(base + LINE_STEP * float(i + 1));
        // Made before the text so that it lies beneath it; the size of 10 by 10 holds only until
        // the text can be measured.
        auto box = d::newRoundedRect(p.get(), 0, lineY + 1, 10, 10, BOX_RADIUS);
        box->setFillColor(0, 0, 0, BOX_ALPHA);
        auto text = d::newBitmapText(p.get(), lineText(entry), BITMAP_FONT_NUMBERS, size, 0, lineY);
        text->setFillColor(tintOf(entry));
        box->width = text->width + 10, box->height = text->height - 2;
        if (isBuff) {
            // Shifted before the arrow and box are placed, as both are measured from the text's
            // new x.
            text->x -= BUFF_SHIFT;
            const std::string word = entry.displayText();
            // These four words move the arrow and the box's left edge 10 further left.
            const float extra =
                (word == "Mdef" || word == "Matk" || word == "mdef" || word == "matk") ? 10 : 0;
            auto arrows = drawBuffArrows(text->x - extra, lineY, text->width / 2, entry, p.get());
            // Tier 2 gives 50 + 36 + 20 = 106, and the box becomes the text's width plus 116.
            const float arrowsW = ARROW_SIDE + ARROW_STEP * float(std::abs(entry.tier.value_or(1))) + 20;
            // From here x means the left edge: -35 - 25 = -60, or -70 with the extra 10.
            box->anchorX = 0;
            box->width = text->width + arrowsW + 10;
            box->x = text->x - 25 - extra;
        }
    }
    return p;
}

void ActionPreview::clear() {
    if (isRemoved()) return;
    // Empties the preview but leaves the group itself in its parent.
    while (numChildren() > 0)
        child(numChildren() - 1)->removeSelf();
}

} // namespace game
