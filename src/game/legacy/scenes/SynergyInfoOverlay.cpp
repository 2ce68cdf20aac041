/*
 * Shows the synergies handed in as arguments, one card each, side by side on a scrolling strip.
 * show() titles the view from the recipe, builds the cards with newSynergyCard() and inserts them
 * into _strip; hide() clears both view and strip, so the next show() starts afresh.
 */
#include "game/legacy/scenes/SynergyInfoOverlay.h"

#include <cmath>
#include <sstream>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/RecipeData.h"

namespace game::legacy {

namespace {

std::string statText(const StatEntry& entry) {
    std::ostringstream text;
    text << makeStatUppercase(entry.key) << " +" << entry.value;
    return text.str();
}

} // namespace

engine::GroupPtr SynergyInfoOverlay::newSynergyCard(float x, float y, engine::Group* group,
                                                    const SynergyRow& row, float height) {
    namespace d = engine::display;
    auto card = d::newGroup(group);
    card->x = x, card->y = y;
    d::newRoundedRect(card.get(), 0, 0, CARD_W, height, 10)->setFillColor({0.2f, 0.12f, 0.06f, 1});
    auto line = [&](const std::string& text, float at, float size) {
        auto t = d::newText(card.get(), text, 0, at, titleFont, size, CARD_W - 16, engine::TextAlign::Center);
        t->setFillColor(fontColor);
    };
    // Coordinates run from the card's centre, so its top is -height / 2. With height 400 and two
    // materials, the name is at -176, the materials at -140 and -116, and the first stat at -84.
    float at = -height / 2 + 24;
    line(row.name, at, 30);
    at += 36;
    for (const auto& entry : row.material) {
        line(entry.isFamily() ? "Any " + *entry.family : entry.name, at, 20);
        at += 24;
    }
    at += 8;
    line(statText(row.firstStat), at, 22);
    // The position moves on only when the line exists, so a missing stat or skill leaves no gap.
    if (row.secondStat) line(statText(*row.secondStat), at += 26, 22);
    if (row.skill) line("'" + row.skill->name + "'", at += 26, 22);
    return card;
}

void SynergyInfoOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    const Args args = screenArgs<Args>(e);
    shade(0.75f);
    // A null result, for a recipe that is not found, leads to the plain title.
    const RecipeRow* recipe = findRecipe(args.recipeID);
    const std::string subType = recipe ? recipe->subType : "";
    label(subType.empty() ? "Synergies" : subType + " Synergies", TITLE, titleFont, 36, 0,
          engine::TextAlign::Center);
    _strip = d::newScrollView(
        view().get(),
        {.width = W_, .height = STRIP_H * H_, .scrollWidth = 0, .backgroundColor = std::nullopt});
    _strip->x = 0, _strip->y = STRIP_TOP * H_;
    for (std::size_t n = 0; n < args.synergyList.size(); ++n) {
        // Centres fall at 120, 320, 520 and so on, which leaves 20 between cards. The card is made
        // without a parent because the strip takes it in.
        auto card = newSynergyCard(CARD_STEP / 2 + 20 + CARD_STEP * static_cast<float>(n), STRIP_H * H_ / 2,
                                   nullptr, args.synergyList[n], STRIP_H * H_ - 20);
        _strip->insertContent(card);
    }
}

void SynergyInfoOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    _strip.reset();
}

} // namespace game::legacy
