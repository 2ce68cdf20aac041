#include "game/base/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// The object form: a screen that listens for an event.
struct Board : EventBus::Listener {
    std::vector<BusEvent> received;
    void onEvent(const BusEvent& event) override { received.push_back(event); }
};

TEST(EventBusTest, FunctionHandlerReceivesNameAndDataBeforeTriggerReturns) {
    EventBus bus;
    std::vector<BusEvent> received;
    bus.registerHandler(EventBus::NETWORK_DATE_CHANGED, [&](const BusEvent& e) { received.push_back(e); });
    const engine::Json date{{"year", 2024}, {"month", 3}, {"day", 9}, {"hour", 19}, {"yday", 69}};
    bus.trigger(EventBus::NETWORK_DATE_CHANGED, date);
    ASSERT_EQ(received.size(), 1u); // synchronous: already delivered
    EXPECT_EQ(received[0].name, "vx.network.date.changed");
    EXPECT_EQ(received[0].data, date);

    bus.trigger(EventBus::NETWORK_DATE_CHANGED);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1].data.is_null()); // no data
}

TEST(EventBusTest, ObjectHandlerAndUnregister) {
    EventBus bus;
    Board board;
    bus.registerHandler(EventBus::PLAYER_DAILY_ADDED, board);
    bus.registerHandler(EventBus::PLAYER_DAILY_ADDED, board); // the board opened twice: still one call
    bus.trigger(EventBus::PLAYER_DAILY_ADDED);
    ASSERT_EQ(board.received.size(), 1u);
    EXPECT_EQ(board.received[0].name, "vx.player.daily.added");

    bus.unregisterHandler(EventBus::PLAYER_DAILY_ADDED, board);
    bus.trigger(EventBus::PLAYER_DAILY_ADDED); // the board is closed: nobody hears it
    EXPECT_EQ(board.received.size(), 1u);
    EXPECT_EQ(bus.handlerCount(EventBus::PLAYER_DAILY_ADDED), 0u);
}

TEST(EventBusTest, UnregisterAFunctionByItsId) {
    EventBus bus;
    int calls = 0;
    const auto id = bus.registerHandler("a", [&](const BusEvent&) { ++calls; });
    EXPECT_NE(id, 0);
    bus.trigger("a");
    bus.unregisterHandler("a", id);
    bus.trigger("a");
    EXPECT_EQ(calls, 1);
    bus.unregisterHandler("a", id);                              // twice is harmless
    bus.unregisterHandler("never", 42);                          // so is an unknown name
    EXPECT_EQ(bus.registerHandler("a", EventBus::Handler{}), 0); // an empty function is not kept
    bus.trigger("a");
}

TEST(EventBusTest, OnlyHandlersOfTheNameAreCalled) {
    EventBus bus;
    int dateCalls = 0, dailyCalls = 0;
    bus.registerHandler(EventBus::NETWORK_DATE_CHANGED, [&](const BusEvent&) { ++dateCalls; });
    bus.registerHandler(EventBus::PLAYER_DAILY_ADDED, [&](const BusEvent&) { ++dailyCalls; });
    bus.trigger(EventBus::PLAYER_DAILY_ADDED);
    EXPECT_EQ(dateCalls, 0);
    EXPECT_EQ(dailyCalls, 1);
    EXPECT_NO_THROW(bus.trigger("nobody.listens", {{"x", 1}}));
}

TEST(EventBusTest, SeveralHandlersRunInRegistrationOrder) {
    EventBus bus;
    std::vector<int> order;
    Board board;
    bus.registerHandler("e", [&](const BusEvent&) { order.push_back(1); });
    bus.registerHandler("e", board);
    bus.registerHandler("e", [&](const BusEvent&) { order.push_back(3); });
    bus.trigger("e");
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(board.received.size(), 1u);
    EXPECT_EQ(bus.handlerCount("e"), 3u);
}

TEST(EventBusTest, ChangesDuringTriggerAreSafe) {
    EventBus bus;
    int selfRemoving = 0, removedByOther = 0, addedLate = 0;
    EventBus::HandlerId self = 0, victim = 0;
    self = bus.registerHandler("e", [&](const BusEvent&) {
        ++selfRemoving;
        bus.unregisterHandler("e", self); // the handler goes while it runs
        bus.unregisterHandler("e", victim);
        bus.registerHandler("e", [&](const BusEvent&) { ++addedLate; });
    });
    victim = bus.registerHandler("e", [&](const BusEvent&) { ++removedByOther; });
    bus.trigger("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 0); // removed before its turn
    EXPECT_EQ(addedLate, 0);      // added during the call: waits for the next event
    bus.trigger("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(addedLate, 1);
}

TEST(EventBusTest, ADestroyedListenerIsNeverCalled) {
    EventBus bus;
    auto board = std::make_unique<Board>();
    bus.registerHandler("e", *board);
    board.reset(); // the screen went without unregistering
    EXPECT_EQ(bus.handlerCount("e"), 0u);
    EXPECT_NO_THROW(bus.trigger("e"));

    // A copy of a registered listener is registered nowhere.
    Board original;
    bus.registerHandler("e", original);
    Board copy = original;
    bus.trigger("e");
    EXPECT_EQ(original.received.size(), 1u);
    EXPECT_TRUE(copy.received.empty());
}

TEST(EventBusTest, GlobalInitHandsTheDateOnOnce) {
    EventBus bus;
    std::vector<engine::Json> dates;
    EXPECT_TRUE(bus.globalInit([&](const engine::Json& date) { dates.push_back(date); }));
    // A reload must not add a second date listener.
    EXPECT_FALSE(bus.globalInit([&](const engine::Json& date) { dates.push_back(date); }));
    bus.trigger(EventBus::NETWORK_DATE_CHANGED, {{"year", 2024}, {"yday", 70}});
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0]["yday"], 70);
    bus.trigger(EventBus::PLAYER_DAILY_ADDED);
    EXPECT_EQ(dates.size(), 1u);
}

TEST(EventBusTest, DateBeforeAnyPlayerChangesNothing) {
    // The start-up's callback asks for the player; without one it does nothing.
    EventBus bus;
    std::shared_ptr<int> player; // none yet
    int checks = 0;
    bus.globalInit([&](const engine::Json&) {
        if (player) ++checks;
    });
    bus.trigger(EventBus::NETWORK_DATE_CHANGED, {{"year", 2024}});
    EXPECT_EQ(checks, 0);
    player = std::make_shared<int>(1);
    bus.trigger(EventBus::NETWORK_DATE_CHANGED, {{"year", 2024}});
    EXPECT_EQ(checks, 1);
}

TEST(EventBusTest, TheNewestLiveBusIsTheCurrentOne) {
    EventBus& before = eventBus();
    {
        EventBus game;
        EXPECT_EQ(&eventBus(), &game);
        {
            auto second = std::make_unique<EventBus>();
            EXPECT_EQ(&eventBus(), second.get());
        }
        EXPECT_EQ(&eventBus(), &game);
    }
    EXPECT_EQ(&eventBus(), &before);
    // Destroyed out of order, the remaining one is current, never a dangling one.
    auto a = std::make_unique<EventBus>();
    auto b = std::make_unique<EventBus>();
    EventBus* bRaw = b.get();
    a.reset();
    EXPECT_EQ(&eventBus(), bRaw);
    b.reset();
    EXPECT_EQ(&eventBus(), &before);
}

} // namespace
} // namespace game
