#include "engine/system/ErrorGuard.h"
#include "engine/system/Console.h"
#include "engine/system/Error.h"

#include <gtest/gtest.h>
#include <stdexcept>

// Named (not anonymous) and not inlined, so the functions show up by name in a trace.
namespace errorguardtest {
__attribute__((noinline)) void throwEngineErrorFromDeepInside() {
    throw engine::Error("deep engine failure");
}
__attribute__((noinline)) void throwRuntimeErrorFromDeepInside() {
    throw std::runtime_error("deep std failure");
}
__attribute__((noinline)) std::string traceFromNamedFunction() {
    return engine::ErrorGuard::currentTrace();
}
__attribute__((noinline)) bool guardFromNamedFunction(void (*fn)()) {
    return engine::ErrorGuard::guard(fn);
}
} // namespace errorguardtest

namespace engine {
namespace {

class ErrorGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorGuard::setListener([this](const UnhandledError& e) {
            reports.push_back(e);
            return true;
        });
    }
    void TearDown() override { ErrorGuard::setListener(nullptr); }

    std::vector<UnhandledError> reports;
};

TEST_F(ErrorGuardTest, CallbackThatReturnsNormallyReportsNothing) {
    int ran = 0;
    EXPECT_TRUE(ErrorGuard::guard([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ErrorGuardTest, EngineErrorCarriesTheTraceOfTheThrower) {
    EXPECT_FALSE(ErrorGuard::guard(errorguardtest::throwEngineErrorFromDeepInside));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "deep engine failure");
    EXPECT_NE(reports[0].trace.find("throwEngineErrorFromDeepInside"), std::string::npos) << reports[0].trace;
}

TEST_F(ErrorGuardTest, OtherExceptionsCarryTheTraceWhereTheyWereCaught) {
    EXPECT_FALSE(errorguardtest::guardFromNamedFunction(errorguardtest::throwRuntimeErrorFromDeepInside));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "deep std failure");
    // The stack below guard() is there; the thrower's frame was unwound before the catch.
    EXPECT_NE(reports[0].trace.find("errorguardtest::guardFromNamedFunction"), std::string::npos)
        << reports[0].trace;
    EXPECT_EQ(reports[0].trace.find("throwRuntimeErrorFromDeepInside"), std::string::npos)
        << reports[0].trace;
}

TEST_F(ErrorGuardTest, NonStandardExceptionIsReportedWithItsType) {
    EXPECT_FALSE(ErrorGuard::guard([] { throw 42; }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("int"), std::string::npos) << reports[0].message;
    EXPECT_FALSE(reports[0].trace.empty());
}

TEST_F(ErrorGuardTest, ReportReachesTheListenerAsGiven) {
    ErrorGuard::report("custom", "trace text");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "custom");
    EXPECT_EQ(reports[0].trace, "trace text");
}

TEST_F(ErrorGuardTest, TheLoopRunsOnAfterAHandledError) {
    EXPECT_FALSE(ErrorGuard::guard([] { throw std::runtime_error("first"); }));
    EXPECT_TRUE(ErrorGuard::guard([] {}));
    EXPECT_FALSE(ErrorGuard::guard([] { throw Error("second"); }));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].message, "second");
}

TEST(ErrorGuardTrace, CurrentTraceNamesTheCaller) {
    const std::string trace = errorguardtest::traceFromNamedFunction();
    EXPECT_NE(trace.find("traceFromNamedFunction"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("currentTrace"), std::string::npos) << "the trace should start at the caller";
}

TEST(ErrorGuardTrace, CopiedErrorKeepsItsTrace) {
    try {
        errorguardtest::throwEngineErrorFromDeepInside();
        FAIL() << "expected a throw";
    } catch (const Error& e) {
        const Error copy = e;
        EXPECT_EQ(copy.trace(), e.trace());
        EXPECT_STREQ(copy.what(), "deep engine failure");
    }
}

// The console goes to stdout; the death tests read stderr, so the lines are sent there.
void consoleToStderr() {
    Console::setSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
}

TEST(ErrorGuardDeathTest, WithoutListenerTheErrorIsPrintedAndTheProcessEnds) {
    ErrorGuard::setListener(nullptr);
    EXPECT_DEATH(
        {
            consoleToStderr();
            ErrorGuard::guard(errorguardtest::throwEngineErrorFromDeepInside);
        },
        "Unhandled error: deep engine failure(.|\n)*throwEngineErrorFromDeepInside");
}

TEST(ErrorGuardDeathTest, ListenerThatDeclinesLeavesTheErrorUnhandled) {
    EXPECT_DEATH(
        {
            consoleToStderr();
            ErrorGuard::setListener([](const UnhandledError&) { return false; });
            ErrorGuard::guard([] { throw std::runtime_error("declined"); });
        },
        "Unhandled error: declined");
    ErrorGuard::setListener(nullptr);
}

TEST(ErrorGuardDeathTest, ListenerThatThrowsEndsTheProcess) {
    EXPECT_DEATH(
        {
            consoleToStderr();
            ErrorGuard::setListener(
                [](const UnhandledError&) -> bool { throw std::runtime_error("listener"); });
            ErrorGuard::guard([] { throw std::runtime_error("original"); });
        },
        "Unhandled error: original \\(and the error listener failed: listener\\)");
    ErrorGuard::setListener(nullptr);
}

} // namespace
} // namespace engine
