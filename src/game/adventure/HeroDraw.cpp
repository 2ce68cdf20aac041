// The display side of Hero: its status widget, its small portrait and the region nicknames.
#include <map>

#include "engine/display/Display.h"
#include "engine/display/DisplayObject.h"
#include "game/adventure/Hero.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/HeroStatus.h"
#include "game/ui/TapTracker.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

namespace {

constexpr float PORTRAIT_SIZE = 88;
constexpr engine::Color TRAINING_BOX_COLOR{0.45f, 0.05f, 0.05f, 0.85f};

} // namespace

Hero::~Hero() {
    // Other code can hold the widget too, since drawStatusImage hands it out as a shared pointer.
    // It must lose its link before the hero's memory goes.
    if (statusGroup) statusGroup->forgetHero();
}

// The link is cut first and the pointer cleared last, because both earlier calls go through it.
// Without a widget nothing happens, so it may be called repeatedly.
void Hero::releaseStatusGroup() {
    if (!statusGroup) return;
    statusGroup->forgetHero();
    statusGroup->removeSelf();
    statusGroup.reset();
}

// Needs a live portrait in graphic and returns null without one. Each call builds a fresh widget,
// so a pointer kept from an earlier call no longer shows this hero.
std::shared_ptr<HeroStatus> Hero::drawStatusImage(std::function<void()> action) {
    if (!engine::isDisplayObject(graphic)) {
        // The widget of a portrait that went cannot follow the hero any longer.
        if (statusGroup) statusGroup->forgetHero();
        statusGroup.reset();
        return nullptr;
    }
    if (statusGroup) {
        // One widget per portrait; one left in an older portrait no longer follows this hero.
        if (statusGroup->parent() == graphic.get())
            releaseStatusGroup();
        else
            statusGroup->forgetHero();
    }
    statusGroup = HeroStatus::create(*this, graphic.get(), std::move(action));
    // Under the portrait button, which sits 0.07 W left of the portrait's origin.
    statusGroup->x = -0.07f * W_;
    return statusGroup;
}

engine::GroupPtr Hero::newPortrait(float x, float y, engine::Group* group, TouchHandler action,
                                   int portraitId) {
    namespace d = engine::display;
    // Everything is placed around the group's origin: with a size of 88 the name lands at y 56 and
    // the level at (34, -34), the upper right corner.
    auto portrait = std::make_shared<engine::Group>();
    portrait->x = x;
    portrait->y = y;
    auto picture =
        d::newImageRect(portrait.get(), "UI/Portrait_" + className + ".png", PORTRAIT_SIZE, PORTRAIT_SIZE);
    // A class without a loadable picture gets a plain square of the same size, so the texts and
    // the button still fit.
    if (!picture) {
        auto plain = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, 8);
        plain->setFillColor(0.3f, 0.24f, 0.2f);
    }
    d::newBitmapText(portrait.get(), name, BITMAP_FONT_WORDS, 28, 0, PORTRAIT_SIZE / 2 + 12);
    d::newBitmapText(portrait.get(), std::to_string(level), BITMAP_FONT_NUMBERS, 28, PORTRAIT_SIZE / 2 - 10,
                     -PORTRAIT_SIZE / 2 + 10);
    if (isTraining) {
        auto box = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, 30, 6);
        box->setFillColor(TRAINING_BOX_COLOR);
        d::newBitmapText(portrait.get(), "Training", BITMAP_FONT_WORDS, 32, 0, 0);
    }
    // Added last so that it lies over the picture, texts and training box and takes touches on the
    // whole square.
    auto button = d::newRoundedRect(portrait.get(), 0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, 8);
    button->setFillColor(TapTracker::IDLE_COLOR);
    // Both numbers travel with the button, so one listener can serve many portraits.
    button->set<int>("heroID", heroID.value_or(1));
    button->set<int>("id", portraitId);
    if (action) button->addTouchListener(action);
    // Without a group the portrait has no parent, and the returned pointer alone keeps it alive.
    if (group) group->insert(portrait);
    return portrait;
}

std::optional<std::string> Hero::getRegionNickname(const std::string& region) {
    static const std::map<std::string, std::string> nicknames = {
        {"Kuftal Cave", "Kuftal"},    {"Redoro Raredo", "Tuvale"},  {"Dunmor Lowlands", "Dunmor"},
        {"Aldur Highlands", "Aldur"}, {"Duskfell Den", "Duskfell"}, {"Ironden Fortress", "Ironden"},
        {"Bohyada Temple", "Bohyada"}};
    // The match is exact; callers must handle a region that has no entry.
    auto it = nicknames.find(region);
    if (it == nicknames.end()) return std::nullopt;
    return it->second;
}

} // namespace game
