#pragma once
#include <optional>
#include <string>

namespace game {

// The login and registration form checks. Standard C++ only: the server compiles this file too,
// so the game and the server refuse a form with the same text.
class LoginValidationService {
public:
    // The message to show, or nothing when the form passes. Only emptiness is tested here.
    static std::optional<std::string> validateLogin(const std::string& email, const std::string& password);
    static std::optional<std::string> validateRegister(const std::string& email, const std::string& password,
                                                       const std::string& confirmPassword);
    // Nothing when the address passes, else the reason.
    static std::optional<std::string> validemail(const std::string& email);

    static constexpr std::size_t MIN_PASSWORD_BYTES = 6;
};

} // namespace game
