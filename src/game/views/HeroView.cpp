/*
 * Draws a hero's portrait as a group laid out around its own centre, and places a status widget
 * inside such a group. The portrait is stacked from back to front: picture, texts, training box,
 * then the button that takes the touches. The widget is added separately to a finished portrait
 * and can be added again, since an earlier one is taken out first.
 */
#include "game/views/HeroView.h"

#include <vector>

#include "engine/display/Display.h"
#include "engine/display/DisplayObject.h"
#include "game/adventure/Hero.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/HeroStatus.h"
#include "game/ui/TapTracker.h"

namespace game {

namespace {

constexpr float PORTRAIT_SIZE = 88;
constexpr engine::Color TRAINING_BOX_COLOR{0.45f, 0.05f, 0.05f, 0.85f};

} // namespace

HeroStatusPtr HeroView::drawStatusImage(const std::shared_ptr<Hero>& hero, const engine::GroupPtr& portrait,
                                        std::function<void()> action) {
    // With no hero, or a portrait that fails the display check, nothing is touched and a widget
    // built earlier stays.
    if (!hero || !engine::isDisplayObject(portrait)) return nullptr;
    // One widget per portrait: one built earlier into it goes.
    std::vector<engine::DisplayObjectPtr> earlier;
    // The old widgets are gathered first and removed in a second loop, so the child list does not
    // change while it is being walked.
    for (const auto& child : portrait->children())
        if (std::dynamic_pointer_cast<HeroStatus>(child)) earlier.push_back(child);
    for (const auto& widget : earlier)
        widget->removeSelf();
    auto widget = HeroStatus::create(hero, portrait.get(), std::move(action));
    // Under the portrait button, which sits 0.07 W left of the portrait's origin.
    widget->x = -0.07f * W_;
    return widget;
}

engine::GroupPtr HeroView::newPortrait(const Hero& hero, float x, float y, engine::Group* group,
                                       TouchHandler action, int portraitId) {
    namespace d = engine::display;
    auto portrait = std::make_shared<engine::Group>();
    portrait->x = x;
    portrait->y = y;
    auto picture = d::newImageRect(portrait.get(), "UI/Portrait_" + hero.className + ".png", PORTRAIT_SIZE,
                                   PORTRAIT_SIZE);
    // Without a picture for the class, a brown plate of the same size keeps the place, so the
    // offsets below still fit.
    if (!picture) {
        auto plain = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, 8);
        plain->setFillColor(0.3f, 0.24f, 0.2f);
    }
    d::newBitmapText(portrait.get(), hero.name, BITMAP_FONT_WORDS, 28, 0, PORTRAIT_SIZE / 2 + 12);
    // The level sits inside the upper right corner, at (34, -34).
    d::newBitmapText(portrait.get(), std::to_string(hero.level), BITMAP_FONT_NUMBERS, 28,
                     PORTRAIT_SIZE / 2 - 10, -PORTRAIT_SIZE / 2 + 10);
    if (hero.isTraining) {
        auto box = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, 30, 6);
        box->setFillColor(TRAINING_BOX_COLOR);
        d::newBitmapText(portrait.get(), "Training", BITMAP_FONT_WORDS, 32, 0, 0);
    }
    // Added last so that it lies over the picture and the training box. A hero without a heroID
    // carries 1.
    auto button = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, 8);
    button->setFillColor(TapTracker::IDLE_COLOR);
    button->set<int>("heroID", hero.heroID.value_or(1));
    button->set<int>("id", portraitId);
    if (action) button->addTouchListener(action);
    // With a null group the portrait is returned without a parent; it does not go to the stage.
    if (group) group->insert(portrait);
    return portrait;
}

} // namespace game
