#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/content/TutorialData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/shop/MainMenu.h"
#include "game/world/GameObject.h"

namespace gametest {

// What a recorded screen was opened with.
struct Opening {
    std::string name;
    std::optional<int> slotID, customerID;
};

// The shop front on show in a running game past the welcome, with the tutorial rows 1 to 35 seen
// but those a test leaves unseen.
class ShopFixture : public GameFixture {
protected:
    static constexpr float SLOT_Y = game::MainMenu::SLOT_Y * game::H_;
    static float slotX(int n) { return game::uiData.xLoc(game::MainMenu::SLOTS, n); }

    // Records openings of these screens in place of what they are (neighbours' screens, or ours
    // when a test checks only the request).
    void record(const std::vector<std::string>& names) {
        registerRecordingScreens(
            rt->core().scenes(), names,
            [this](const RecordingScreen& screen, const std::string& event, const engine::SceneEvent& e) {
                if (event != "create") return;
                Opening o{screen.label, {}, {}};
                if (e.params) {
                    if (auto* c = game::argsIn<game::CancelSaleOverlayArgs>(*e.params)) o.slotID = c->slotID;
                    if (auto* c = game::argsIn<game::CustomerOverlayArgs>(*e.params))
                        o.slotID = c->slotID, o.customerID = c->customerID;
                }
                opened.push_back(o);
            });
    }

    // Starts the game and goes on from the welcome; prepare runs on the running game before.
    void openShop(std::initializer_list<int> unseen = {}, const std::function<void()>& prepare = {},
                  const std::vector<std::string>& recorded = {}) {
        startGame();
        auto& g = *app->world.Game;
        for (int row = 1; row <= game::TUTORIAL_SEQUENCE_ROWS; ++row)
            g.tutorialViewed[static_cast<size_t>(row)] = 1;
        for (int row : unseen)
            g.tutorialViewed[static_cast<size_t>(row)] = 0;
        if (!recorded.empty()) record(recorded);
        if (prepare) prepare();
        rt->advance(200);
        harness->tapText("Continue");
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "MainMenu");
    }

    game::MainMenu& shop() { return *dynamic_cast<game::MainMenu*>(rt->core().scenes().find("MainMenu")); }
    game::Player& player() { return *app->world.player; }

    // A sale in the slot with that many seconds left, bought by that customer.
    game::SalePtr putOnSale(int slot, const game::ItemPtr& item, int amount, int64_t secondsLeft,
                            int customerID = 1) {
        auto sale = std::make_shared<game::Sale>(*item, amount, slot, &app->world);
        sale->customerID = customerID;
        sale->sellCompleteTime = now() + secondsLeft;
        if (sale->item) sale->item->sellCompleteTime = sale->sellCompleteTime;
        player().sellList[static_cast<size_t>(slot - 1)] = sale;
        return sale;
    }
    // Shows the shop front again so it draws what the model holds.
    void redraw() {
        shop().unloadSellSlots();
        shop().drawSellSlots();
        rt->advance(engine::Runtime::FRAME_MS);
    }

    // Sounds go to a recording back end from here on.
    engine::RecordingBackend& recordSounds() {
        auto recording = std::make_unique<engine::RecordingBackend>();
        auto* sound = recording.get();
        rt->audio().open(std::move(recording));
        app->loadSounds();
        sound->clearLines();
        return *sound;
    }

    void tapAt(float x, float y, float dx = 0, float dy = 0) {
        harness->press(x, y);
        if (dx != 0 || dy != 0) harness->move(x + dx, y + dy);
        harness->release(x + dx, y + dy);
        rt->advance(300);
    }

    std::vector<Opening> opened;
};

} // namespace gametest
