/*
 * Checks the quit flag and the single callback that requestQuit runs after setting it. Both are
 * static state, so TearDown resets them, which also drops lambdas that refer to a finished test's
 * local variables.
 */
#include "engine/system/QuitRequest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class QuitRequestTest : public ::testing::Test {
protected:
    void TearDown() override {
        QuitRequest::setCallback(nullptr);
        QuitRequest::clearQuit();
    }
};

TEST_F(QuitRequestTest, FlagIsSetUntilCleared) {
    EXPECT_FALSE(QuitRequest::quitRequested());
    QuitRequest::requestQuit();
    EXPECT_TRUE(QuitRequest::quitRequested());
    QuitRequest::requestQuit();
    EXPECT_TRUE(QuitRequest::quitRequested());
    QuitRequest::clearQuit();
    EXPECT_FALSE(QuitRequest::quitRequested());
}

TEST_F(QuitRequestTest, CallbackRunsWithTheFlagAlreadySet) {
    int calls = 0;
    QuitRequest::setCallback([&] {
        ++calls;
        EXPECT_TRUE(QuitRequest::quitRequested());
    });
    QuitRequest::requestQuit();
    EXPECT_EQ(calls, 1);
    // The replaced callback is handed back, so a caller can restore it later.
    const auto previous = QuitRequest::setCallback(nullptr);
    EXPECT_TRUE(static_cast<bool>(previous));
    QuitRequest::requestQuit();
    EXPECT_EQ(calls, 1);
}

TEST_F(QuitRequestTest, CallbackMayRemoveItself) {
    int calls = 0;
    QuitRequest::setCallback([&] {
        ++calls;
        // Replaces the callback while it is still running, so requestQuit must keep the running
        // function alive until it returns.
        QuitRequest::setCallback(nullptr);
    });
    QuitRequest::requestQuit();
    QuitRequest::requestQuit();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
