/*
 * Pins down how a promise settles and how its outcome travels through next(). A promise settles
 * once, as resolved with a value or rejected with an error, and next() returns a further promise
 * whose outcome comes from the handler that ran, or from the source when the matching handler is
 * missing. Handlers run synchronously, inside resolve() or reject(), or inside next() if the
 * promise has already settled, so the tests need no event loop or waiting. Copies of a promise
 * share one state, which is why tests can settle one through a const copy.
 */
#include "engine/net/Promise.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Handler = Promise::Handler;

// The helpers down to returnsRejected() build handlers for the table below. They capture their
// value by copy, so a handler stays valid after the helper has returned.
Handler returns(Json value) {
    return [value](const Json&) -> Promise::Result { return value; };
}
Handler addsTen() {
    return [](const Json& v) -> Promise::Result { return v.get<int>() + 10; };
}
Handler throwsPromiseError(Json value) {
    return [value](const Json&) -> Promise::Result { throw PromiseError(value); };
}
Handler throwsStd(std::string message) {
    return [message](const Json&) -> Promise::Result { throw std::runtime_error(message); };
}
// An int is not a std::exception and has no what(), so only a catch-all can turn it into a
// rejection.
Handler throwsInt() {
    return [](const Json&) -> Promise::Result { throw 42; };
}
// Hands back a promise instead of a plain value, so the outer promise has to take over its outcome
// rather than store it.
Handler returnsResolved(Json value) {
    return [value](const Json&) -> Promise::Result { return Promise::resolved(value); };
}
Handler returnsRejected(Json value) {
    return [value](const Json&) -> Promise::Result { return Promise::rejected(value); };
}

// Each row sends one start value through a single next() call. A nullptr is a missing handler, and
// returns("unused") sits where a handler must not run: if it did, its text would show up as the
// result.
TEST(PromiseTest, ChainingCases) {
    struct Case {
        const char* name;
        // Chooses whether `start` is given to resolve() or to reject().
        bool startResolved;
        Json start;
        Handler onSuccess;
        Handler onFailure;
        Promise::State expectedState;
        Json expected;
    };
    // The nested braces make a JSON object, {"code":7}, so these rows also show that an error need
    // not be text and arrives unchanged.
    const Json code = {{"code", 7}};
    const std::vector<Case> cases = {
        {"value passes a missing success handler", true, 5, nullptr, returns("unused"),
         Promise::State::Resolved, 5},
        {"error passes a missing failure handler", false, "boom", returns("unused"), nullptr,
         Promise::State::Rejected, "boom"},
        {"both missing pass a value", true, 5, nullptr, nullptr, Promise::State::Resolved, 5},
        {"both missing pass an error", false, "boom", nullptr, nullptr, Promise::State::Rejected, "boom"},
        {"success handler result resolves", true, 5, addsTen(), returns("unused"), Promise::State::Resolved,
         15},
        {"failure handler recovers", false, "boom", addsTen(), returns("recovered"), Promise::State::Resolved,
         "recovered"},
        {"success handler throwing a PromiseError", true, 5, throwsPromiseError(code), nullptr,
         Promise::State::Rejected, code},
        {"failure handler throwing a PromiseError", false, "boom", nullptr, throwsPromiseError(code),
         Promise::State::Rejected, code},
        {"std exception rejects with its what()", true, 5, throwsStd("no gold"), nullptr,
         Promise::State::Rejected, "no gold"},
        {"anything else thrown", true, 5, throwsInt(), nullptr, Promise::State::Rejected, "unknown error"},
        {"returned resolved promise is followed", true, 5, returnsResolved("inner"), nullptr,
         Promise::State::Resolved, "inner"},
        {"returned rejected promise is followed", true, 5, returnsRejected("inner failed"), nullptr,
         Promise::State::Rejected, "inner failed"},
        {"failure handler returning a rejected promise", false, "boom", nullptr, returnsRejected("worse"),
         Promise::State::Rejected, "worse"},
        {"failure handler returning a resolved promise", false, "boom", nullptr, returnsResolved("saved"),
         Promise::State::Resolved, "saved"},
    };
    for (const auto& c : cases) {
        // Attached before the promise settles, and after: both paths must agree.
        for (bool settleFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (settleFirst ? " (already settled)" : " (settled later)"));
            Promise source;
            // Captures by reference and runs only when called, so the same step can come before or
            // after next().
            auto settle = [&] { c.startResolved ? source.resolve(c.start) : source.reject(c.start); };
            if (settleFirst) settle();
            Promise result = source.next(c.onSuccess, c.onFailure);
            if (!settleFirst) {
                // Holds for rows without handlers too: passing a value on still has to wait for
                // the source.
                EXPECT_TRUE(result.isPending());
                settle();
            }
            EXPECT_EQ(result.state(), c.expectedState);
            if (c.expectedState == Promise::State::Resolved) {
                EXPECT_EQ(result.value(), c.expected);
                // The side that was not used reads as null, so a caller may ask for either without
                // checking the state first.
                EXPECT_TRUE(result.error().is_null());
            } else {
                EXPECT_EQ(result.error(), c.expected);
                EXPECT_TRUE(result.value().is_null());
            }
        }
    }
}

TEST(PromiseTest, OnlyTheMatchingHandlerRunsAndGetsTheValue) {
    std::vector<std::string> calls;
    auto success = [&](const Json& v) { calls.push_back("success " + v.dump()); };
    auto failure = [&](const Json& e) { calls.push_back("failure " + e.dump()); };
    Promise::resolved(1).next(success, failure);
    Promise::rejected("bad").next(success, failure);
    // dump() writes JSON, which is why the text keeps its quotes while the number has none.
    EXPECT_EQ(calls, (std::vector<std::string>{"success 1", "failure \"bad\""}));
}

TEST(PromiseTest, HandlersWaitForSettlingThenRunInTheOrderAttached) {
    Promise promise;
    std::vector<int> order;
    for (int i = 1; i <= 3; ++i)
        promise.next([&order, i](const Json&) { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    promise.resolve("done");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(PromiseTest, HandlerAttachedWhileSettlingRunsAfterThoseAlreadyWaiting) {
    Promise promise;
    std::vector<int> order;
    promise.next([&](const Json&) {
        order.push_back(1);
        // The promise is already settling here, yet this handler must not run on the spot: it
        // joins the end of the queue, giving 1, 2, 3. Running it at once would give 1, 3, 2 and
        // break the order of attachment.
        promise.next([&](const Json&) { order.push_back(3); });
    });
    promise.next([&](const Json&) { order.push_back(2); });
    promise.resolve(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(PromiseTest, HandlerOnASettledPromiseRunsAtOnce) {
    for (bool resolved : {true, false}) {
        SCOPED_TRACE(resolved ? "resolved" : "rejected");
        const Promise promise = resolved ? Promise::resolved(3) : Promise::rejected(4);
        std::optional<Json> seen;
        promise.next([&](const Json& v) { seen = v; }, [&](const Json& e) { seen = e; });
        // Nothing happens between next() and this check, so the handler must have run before
        // next() returned.
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(*seen, resolved ? 3 : 4);
    }
}

TEST(PromiseTest, SettlingASecondTimeChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Promise&)> first;
        std::function<void(Promise&)> second;
        Promise::State state;
        Json result;
    };
    const Case cases[] = {
        {"resolve twice", [](Promise& p) { p.resolve(1); }, [](Promise& p) { p.resolve(2); },
         Promise::State::Resolved, 1},
        {"resolve then reject", [](Promise& p) { p.resolve(1); }, [](Promise& p) { p.reject("late"); },
         Promise::State::Resolved, 1},
        {"reject then resolve", [](Promise& p) { p.reject("bad"); }, [](Promise& p) { p.resolve(2); },
         Promise::State::Rejected, "bad"},
        {"reject twice", [](Promise& p) { p.reject("bad"); }, [](Promise& p) { p.reject("worse"); },
         Promise::State::Rejected, "bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Promise promise;
        int runs = 0;
        // Both handlers raise the same counter, so a second settling is noticed even if it would
        // call the other handler.
        promise.next([&](const Json&) { ++runs; }, [&](const Json&) { ++runs; });
        c.first(promise);
        c.second(promise);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(promise.state(), c.state);
        EXPECT_EQ(c.state == Promise::State::Resolved ? promise.value() : promise.error(), c.result);
    }
}

TEST(PromiseTest, StateQueries) {
    // A default-constructed promise is pending, and reading its value or error gives null rather
    // than failing.
    const Promise pending;
    EXPECT_TRUE(pending.isPending());
    EXPECT_FALSE(pending.isSettled());
    EXPECT_FALSE(pending.isResolved());
    EXPECT_FALSE(pending.isRejected());
    EXPECT_TRUE(pending.value().is_null());
    EXPECT_TRUE(pending.error().is_null());

    const Promise resolved = Promise::resolved({{"gold", 5}});
    EXPECT_TRUE(resolved.isSettled());
    EXPECT_TRUE(resolved.isResolved());
    EXPECT_FALSE(resolved.isRejected());
    EXPECT_EQ(resolved.value()["gold"], 5);

    const Promise rejected = Promise::rejected("offline");
    EXPECT_TRUE(rejected.isSettled());
    EXPECT_TRUE(rejected.isRejected());
    EXPECT_FALSE(rejected.isResolved());
    EXPECT_EQ(rejected.error(), "offline");
}

TEST(PromiseTest, CopiesShareOneStateAndNextMakesANewOne) {
    Promise original;
    const Promise copy = original;
    const Promise derived = original.next(addsTen());
    EXPECT_TRUE(copy == original);
    EXPECT_FALSE(derived == original);
    // Works through a const copy because const covers the handle, not the state behind it. The
    // original therefore reads 1, and the derived promise gets 1 + 10 = 11 from its handler.
    copy.resolve(1);
    EXPECT_EQ(original.value(), 1);
    EXPECT_EQ(derived.value(), 11);
    derived.resolve(99); // settled already: ignored, and the source is untouched anyway
    EXPECT_EQ(original.value(), 1);
}

TEST(PromiseTest, ReturnedPendingPromiseIsFollowedWhenItSettles) {
    for (bool innerResolves : {true, false}) {
        SCOPED_TRACE(innerResolves ? "inner resolves" : "inner rejects");
        Promise inner;
        // The source is already resolved, so the handler runs at once, but the promise it returns
        // is still pending. The outer one must then stay pending until `inner` settles, and end
        // the same way.
        const Promise outer = Promise::resolved(1).next([&](const Json&) { return inner; });
        EXPECT_TRUE(outer.isPending());
        innerResolves ? inner.resolve("reply") : inner.reject("timeout");
        EXPECT_EQ(outer.isResolved(), innerResolves);
        EXPECT_EQ(innerResolves ? outer.value() : outer.error(), innerResolves ? "reply" : "timeout");
    }
}

TEST(PromiseTest, ErrorSkipsSuccessHandlersDownALongChain) {
    std::vector<std::string> calls;
    Promise start;
    // The rejection passes the first two links, which have no failure handler, so "a" and "b" are
    // not recorded. The third link returns a string, which turns the chain back to resolved, and
    // the last handler receives that string and ends the chain with 7.
    const Promise end =
        start.next([&](const Json&) { calls.push_back("a"); })
            .next([&](const Json&) { calls.push_back("b"); })
            .next(nullptr, [&](const Json& e) { return "recovered from " + e.get<std::string>(); })
            .next([&](const Json& v) {
                calls.push_back(v.get<std::string>());
                return 7;
            });
    start.reject("offline");
    EXPECT_EQ(calls, (std::vector<std::string>{"recovered from offline"}));
    EXPECT_EQ(end.value(), 7);
}

TEST(PromiseTest, HandlersOfEveryCallableKind) {
    // A handler returning nothing resolves with null; plain values become JSON; empty
    // std::functions count as missing.
    EXPECT_TRUE(Promise::resolved(1).next([](const Json&) {}).value().is_null());
    EXPECT_EQ(Promise::resolved(1).next([](const Json&) { return "text"; }).value(), "text");
    // Calling an empty std::function throws std::bad_function_call, so taking it for a real
    // handler would turn the value 2 into a rejection.
    EXPECT_EQ(Promise::resolved(2).next(std::function<int(const Json&)>()).value(), 2);
    EXPECT_EQ(Promise::rejected(3).next(nullptr, std::function<void(const Json&)>()).error(), 3);
    EXPECT_EQ(Promise::resolved(4).next(Handler()).value(), 4);
}

TEST(PromiseTest, HandlerMayDropTheLastCopyOfItsPromise) {
    std::optional<Promise> holder(std::in_place);
    int runs = 0;
    holder->next([&](const Json&) {
        // Destroys the test's only handle while resolve() is still working through the handlers.
        // The shared state has to be kept alive for the rest of that call, since the second
        // handler must still run, bringing the count to 2.
        holder.reset();
        ++runs;
    });
    holder->next([&](const Json&) { ++runs; });
    holder->resolve(1);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(holder.has_value());
}

TEST(PromiseTest, PromiseWaitingForItselfIsRejected) {
    Promise source;
    // Declared before next() so that the handler can capture it by reference. By the time
    // source.resolve(1) runs the handler, it holds the promise that next() made, so the handler
    // returns the very promise waiting for its answer. Followed as usual, that would stay pending
    // for ever; a rejection with a text ends it.
    Promise result;
    result = source.next([&](const Json&) { return result; });
    source.resolve(1);
    EXPECT_TRUE(result.isRejected());
    EXPECT_TRUE(result.error().is_string());
}

TEST(PromiseTest, PromiseErrorCarriesItsValue) {
    const PromiseError withObject(Json{{"code", 404}});
    EXPECT_EQ(withObject.value()["code"], 404);
    // what() gives an object as compact JSON, but a plain text without the quotes that dump()
    // would add.
    EXPECT_STREQ(withObject.what(), "{\"code\":404}");
    const PromiseError withText("no connection");
    EXPECT_STREQ(withText.what(), "no connection");
}

} // namespace
} // namespace engine
