/*
 * Checks what was typed into the login and registration forms and returns the text of the first
 * rule broken, so the order of the tests decides which message appears. Registration runs
 * validemail between its own tests, while login does not look at the form of the address. Lengths
 * are counted in bytes.
 */
#include "game/online/LoginValidationService.h"

namespace game {

namespace {
constexpr const char* FIELDS_REQUIRED = "Both email and password fields are required";

bool holds(const std::string& text, const char* what) {
    return text.find(what) != std::string::npos;
}
} // namespace

std::optional<std::string> LoginValidationService::validateLogin(const std::string& email,
                                                                 const std::string& password) {
    if (email.empty() || password.empty()) return FIELDS_REQUIRED;
    return std::nullopt;
}

std::optional<std::string> LoginValidationService::validateRegister(const std::string& email,
                                                                    const std::string& password,
                                                                    const std::string& confirmPassword) {
    if (email.empty() || password.empty() || confirmPassword.empty()) return FIELDS_REQUIRED;
    if (auto reason = validemail(email)) return "Email is not valid: " + *reason;
    // Five bytes fail and six pass; three letters of two bytes each in UTF-8 are enough.
    if (password.size() < MIN_PASSWORD_BYTES) return "Password is too short";
    if (password != confirmPassword) return "Password and Confirm Password should match";
    return std::nullopt;
}

std::optional<std::string> LoginValidationService::validemail(const std::string& email) {
    // The split is at the last "@", so an earlier one lands in the local part and is tested there.
    const std::size_t at = email.rfind('@');
    // Without any "@" the whole text is both the local part and the domain.
    const std::string local = at == std::string::npos ? email : email.substr(0, at);
    const std::string domain = at == std::string::npos ? email : email.substr(at + 1);

    if (local.size() > 64) return "Local name must be less than 64 characters";
    if (domain.size() > 253) return "Domain must be less than 253 characters";
    // The index equals the length of the local part: 62 passes, 63 is refused.
    if (at != std::string::npos && at >= 63) return "Invalid @ symbol usage";
    // The search starts at index 1, so a quote as the first character is let through.
    if (local.find('"', 1) != std::string::npos) return "Invalid usage of quotes";
    if (holds(local, "@") && !holds(local, "\"")) return "Invalid @ symbol usage in local part";
    if (!holds(domain, ".")) return "No TLD found in domain";
    if (holds(domain, "..")) return "Too many periods in domain";
    if (holds(local, "..")) return "Too many periods in local part";
    // A text like "a.b" gets this far; "ab" was already refused for lacking a period.
    if (at == std::string::npos) return "Email pattern test failed";
    return std::nullopt;
}

} // namespace game
