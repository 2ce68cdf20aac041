/*
 * Checks the rules of the login and registration forms as plain functions: texts go in, and the
 * first failing check comes back as a message, or nothing if the form may be sent. No server or
 * game is needed. Registration tests emptiness, then the address, then the password's length and
 * last its confirmation, while login stops after emptiness.
 */
#include "game/online/LoginValidationService.h"

#include <gtest/gtest.h>

namespace game {
namespace {

std::string local(std::size_t bytes) {
    return std::string(bytes, 'a');
}

TEST(LoginValidation, TheRegistrationFormGivesItsFirstFailingCheck) {
    // Several rows break more than one rule, and the message then shows the order: "short" with
    // "differs" fails on length and on the match, and the length is reported.
    struct Case {
        std::string email, password, confirm;
        std::optional<std::string> message;
    };
    const std::string notValid = "Email is not valid: ";
    // The local part has three bands: 62 letters pass, 63 and 64 fail on the @ sign, and 65 gets
    // the length message. The long domain has 250 + 4 = 254 characters, over the limit of 253.
    // Without an @ sign the dot decides: "lettersonly" lacks a TLD, while "letters.only" gets as
    // far as the pattern test. A single opening quote lets a second @ sign through.
    const Case cases[] = {
        {"", "secret1", "secret1", "Both email and password fields are required"},
        {"a@b.com", "", "", "Both email and password fields are required"},
        {"a@b.com", "secret1", "", "Both email and password fields are required"},
        {local(62) + "@example.com", "secret1", "secret1", std::nullopt},
        {local(63) + "@example.com", "secret1", "secret1", notValid + "Invalid @ symbol usage"},
        {local(64) + "@example.com", "secret1", "secret1", notValid + "Invalid @ symbol usage"},
        {local(65) + "@example.com", "secret1", "secret1",
         notValid + "Local name must be less than 64 characters"},
        {"a@" + std::string(250, 'd') + ".com", "secret1", "secret1",
         notValid + "Domain must be less than 253 characters"},
        {"lettersonly", "secret1", "secret1", notValid + "No TLD found in domain"},
        {"letters.only", "secret1", "secret1", notValid + "Email pattern test failed"},
        {"ann@@example.com", "secret1", "secret1", notValid + "Invalid @ symbol usage in local part"},
        {"\"ann@home@example.com", "secret1", "secret1", std::nullopt},
        {"\"ann\"@example.com", "secret1", "secret1", notValid + "Invalid usage of quotes"},
        {"an\"n@example.com", "secret1", "secret1", notValid + "Invalid usage of quotes"},
        {"ann@example..com", "secret1", "secret1", notValid + "Too many periods in domain"},
        {"an..n@example.com", "secret1", "secret1", notValid + "Too many periods in local part"},
        {"ann@example", "secret1", "secret1", notValid + "No TLD found in domain"},
        {"ann@example.com", "short", "differs", "Password is too short"},
        {"ann@example.com", "secret1", "secret2", "Password and Confirm Password should match"},
        {"ann@example.com", "secret1", "secret1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, LoginValidationService::validateRegister(c.email, c.password, c.confirm))
            << c.email;
}

TEST(LoginValidation, LoginTestsOnlyEmptiness) {
    // Registration would refuse this address; at login the server is left to judge it.
    EXPECT_EQ(std::nullopt, LoginValidationService::validateLogin("not an e-mail at all", "x"));
    EXPECT_EQ(std::nullopt, LoginValidationService::validateLogin("a@@..", "x"));
    EXPECT_EQ("Both email and password fields are required", LoginValidationService::validateLogin("", "x"));
    EXPECT_EQ("Both email and password fields are required",
              LoginValidationService::validateLogin("a@b.c", ""));
}

} // namespace
} // namespace game
