#pragma once
#include "engine/system/CredentialStore.h"

#include <map>

namespace engine {

// Keeps secrets in memory only (tests, and runs that must not touch the disk).
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

private:
    std::map<std::string, std::string> _secrets;
};

} // namespace engine
