#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Named secrets (the cloud session) kept apart from the options file.
class CredentialStore {
public:
    static constexpr const char* FILE_NAME = "credentials.json";

    virtual ~CredentialStore() = default;

    virtual std::optional<std::string> get(const std::string& name) = 0;
    // False when the secret could not be stored (the reason is printed as a warning).
    virtual bool set(const std::string& name, const std::string& secret) = 0;
    // Erasing a name that is not there succeeds.
    virtual bool erase(const std::string& name) = 0;

    // The process-wide store: a file store in the documents folder unless replaced.
    static CredentialStore& instance();
    // Replaces the process-wide store (tests use a memory store); returns the previous one.
    // Null returns to the file store.
    static std::unique_ptr<CredentialStore> setInstance(std::unique_ptr<CredentialStore> store);
};

} // namespace engine
