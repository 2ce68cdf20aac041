/*
 * Keeps the secrets in a map that lives and dies with the object, so nothing outlasts the run.
 */
#include "engine/system/MemoryCredentialStore.h"

namespace engine {

std::optional<std::string> MemoryCredentialStore::get(const std::string& name) {
    const auto it = _secrets.find(name);
    if (it == _secrets.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::set(const std::string& name, const std::string& secret) {
    _secrets[name] = secret;
    return true;
}

bool MemoryCredentialStore::erase(const std::string& name) {
    // Erasing an unknown name changes nothing and still counts as success.
    _secrets.erase(name);
    return true;
}

} // namespace engine
