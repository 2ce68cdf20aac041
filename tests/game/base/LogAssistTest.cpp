/*
 * Checks a log of fixed capacity that overwrites its oldest event when full, and the set of five
 * such logs a game owns. Events go in as text or as values turned into text, get the time of the
 * clock set on the logger, and come back oldest first. The helpers build matching numbered events,
 * so a test can state which range must have survived. The last tests cover the set: its
 * capacities, its shared clock, and which set is current as games come and go.
 */
#include "game/base/LogAssist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "game/base/GlobalLoggers.h"

namespace game {
namespace {

// Drops the times, so that tests of order and content can compare plain lists.
std::vector<std::string> texts(const LogAssist& logger) {
    std::vector<std::string> out;
    for (const auto& record : logger.getEvents())
        out.push_back(record.event);
    return out;
}

// Both ends are included. The wording must stay the same as in logNumbered, since the two are
// compared.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back("event " + std::to_string(i));
    return out;
}

void logNumbered(LogAssist& logger, int from, int to) {
    for (int i = from; i <= to; ++i)
        logger.logEvent("event " + std::to_string(i));
}

TEST(LogAssistTest, EmptyLoggerReturnsNothing) {
    LogAssist logger;
    EXPECT_TRUE(logger.getEvents().empty());
    // Five is the capacity without an argument, and the index counts slots from 1.
    EXPECT_EQ(logger.eventsCount(), 5);
    EXPECT_EQ(logger.currentIndex(), 1);
}

TEST(LogAssistTest, OldestFirstBeforeAndAcrossTheWrap) {
    struct Case {
        int logged;
        int firstKept;
    };
    // Capacity 5: 3 events are all kept; 5 fill it exactly; after 7 the events 3 to 7 remain.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{7, 3}, Case{10, 6},
                         Case{11, 7}, Case{23, 19}}) {
        // After 7 events in 5 slots, events 6 and 7 have replaced 1 and 2. The oldest is then 3,
        // and the next slot to write is 7 % 5 + 1 = 3. After exactly 5 the index is back at 1 with
        // nothing lost.
        LogAssist logger(5);
        logNumbered(logger, 1, c.logged);
        EXPECT_EQ(texts(logger), numbered(c.firstKept, c.logged)) << c.logged << " logged";
        EXPECT_EQ(logger.currentIndex(), c.logged % 5 + 1) << c.logged << " logged";
    }
}

TEST(LogAssistTest, CapacityFromTheRecordForm) {
    // A missing key, a value of the wrong type and a null record fall back to 5, while a number
    // that is too small is raised to 1.
    EXPECT_EQ(LogAssist(engine::Json{{"eventsCount", 12}}).eventsCount(), 12);
    EXPECT_EQ(LogAssist(engine::Json::object()).eventsCount(), 5);
    EXPECT_EQ(LogAssist(engine::Json{{"eventsCount", "many"}}).eventsCount(), 5);
    EXPECT_EQ(LogAssist(engine::Json()).eventsCount(), 5);
    // No room at all would make every logEvent write out of bounds; one slot is the least.
    EXPECT_EQ(LogAssist(0).eventsCount(), 1);
    EXPECT_EQ(LogAssist(engine::Json{{"eventsCount", -3}}).eventsCount(), 1);

    // With a single slot each event replaces the one before, so only the third is left.
    LogAssist one(0);
    logNumbered(one, 1, 3);
    EXPECT_EQ(texts(one), numbered(3, 3));
}

TEST(LogAssistTest, ValuesThatAreNoTextAreStoredAsText) {
    // Ten slots for the ten events below, so none is dropped and the whole list can be compared.
    LogAssist logger(10);
    logger.logEvent(5);
    logger.logEvent(0); // a literal 0 is a number, not a null text
    logger.logEvent(2.5);
    logger.logEvent(engine::Json());
    logger.logEvent(nullptr);
    logger.logEvent(true);
    logger.logEvent(engine::Json{{"id", 3}});
    logger.logEvent(std::string_view("view"));
    logger.logEvent(engine::Json("json text"));
    logger.logEvent("");
    EXPECT_EQ(texts(logger), (std::vector<std::string>{"5", "0", "2.5", "nil", "nil", "true", "{\"id\":3}",
                                                       "view", "json text", ""}));
}

// Four events in three slots drop only "a". The empty text must come back first, so whether a slot
// is used cannot be judged by its text being empty.
TEST(LogAssistTest, AnEmptyTextIsAnEventNotAnEmptySlot) {
    LogAssist logger(3);
    logger.logEvent("a");
    logger.logEvent("");
    logger.logEvent("c");
    logger.logEvent("d");
    EXPECT_EQ(texts(logger), (std::vector<std::string>{"", "c", "d"}));
}

TEST(LogAssistTest, StoresTheRunTime) {
    {
        // No clock set (start-up, model tests): time 0.
        LogAssist logger;
        logger.logEvent("early");
        EXPECT_EQ(logger.getEvents().at(0).time, 0);
    }
    // Declared before the logger, which is given its address, so the clock is destroyed after it.
    engine::VirtualClock clock;
    LogAssist logger;
    logger.setClock(&clock);
    // Quarters are exact in binary, so the times can be compared for equality: 1500.25 + 250 =
    // 1750.25.
    clock.advanceMillis(1500.25);
    logger.logEvent("first");
    clock.advanceMillis(250);
    logger.logEvent("second");
    const auto records = logger.getEvents();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (LogRecord{"first", 1500.25}));
    EXPECT_EQ(records[1], (LogRecord{"second", 1750.25}));
}

TEST(GlobalLoggersTest, CapacitiesOfTheFiveLoggers) {
    GlobalLoggers loggers;
    EXPECT_EQ(loggers.sceneLogger.eventsCount(), 12);
    EXPECT_EQ(loggers.warnLogger.eventsCount(), 8);
    EXPECT_EQ(loggers.saveLoadLogger.eventsCount(), 5);
    EXPECT_EQ(loggers.keysLogger.eventsCount(), 5);
    EXPECT_EQ(loggers.aiLogger.eventsCount(), 25);
}

TEST(GlobalLoggersTest, TheClockReachesEveryLogger) {
    engine::VirtualClock clock;
    GlobalLoggers loggers;
    loggers.setClock(&clock);
    clock.advanceMillis(42);
    // One setClock call on the set must be enough; a logger it missed would store 0 instead of 42.
    for (LogAssist* logger : {&loggers.sceneLogger, &loggers.warnLogger, &loggers.saveLoadLogger,
                              &loggers.keysLogger, &loggers.aiLogger}) {
        logger->logEvent("tick");
        EXPECT_EQ(logger->getEvents().at(0).time, 42);
    }
}

TEST(GlobalLoggersTest, TwelveSceneRequestsAreKeptAndTheThirteenthDropsTheOldest) {
    GlobalLoggers loggers;
    for (int i = 1; i <= 12; ++i)
        loggers.sceneLogger.logEvent("Scene" + std::to_string(i));
    auto events = loggers.sceneLogger.getEvents();
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events.front().event, "Scene1");
    EXPECT_EQ(events.back().event, "Scene12");
    // The list fetched above has to be fetched again after this to show the change.
    loggers.sceneLogger.logEvent("Scene13");
    events = loggers.sceneLogger.getEvents();
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events.front().event, "Scene2");
    EXPECT_EQ(events.back().event, "Scene13");
}

TEST(GlobalLoggersTest, EachGameGetsFreshLoggers) {
    GlobalLoggers& standing = globalLoggers(); // code without a game still has somewhere to log
    // Leaves an event in the standing set, so that the empty log of the new set below shows that
    // nothing is carried over.
    standing.keysLogger.logEvent("before any game");
    {
        GlobalLoggers game;
        EXPECT_EQ(&globalLoggers(), &game);
        EXPECT_TRUE(globalLoggers().keysLogger.getEvents().empty());
        globalLoggers().keysLogger.logEvent("back button pressed");
        {
            GlobalLoggers nextGame;
            EXPECT_TRUE(globalLoggers().keysLogger.getEvents().empty());
        }
        // The inner set is gone and the outer one is current again, with its own event still in
        // it.
        EXPECT_EQ(texts(globalLoggers().keysLogger), (std::vector<std::string>{"back button pressed"}));
    }
    EXPECT_EQ(&globalLoggers(), &standing);
    // Gone out of order: the remaining set is current, never a dangling one.
    auto a = std::make_unique<GlobalLoggers>();
    auto b = std::make_unique<GlobalLoggers>();
    // Kept for comparing addresses only. The older set goes first here, which must leave the newer
    // one current; once both are gone, the standing set is current again.
    GlobalLoggers* bRaw = b.get();
    a.reset();
    EXPECT_EQ(&globalLoggers(), bRaw);
    b.reset();
    EXPECT_EQ(&globalLoggers(), &standing);
}

} // namespace
} // namespace game
