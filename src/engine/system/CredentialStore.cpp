/*
 * Holds the one process-wide store and makes the file store on first use.
 */
#include "engine/system/CredentialStore.h"

#include "engine/system/FileCredentialStore.h"

namespace engine {

namespace {
std::unique_ptr<CredentialStore>& current() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore& CredentialStore::instance() {
    // Also the case after setInstance(nullptr), so the next call makes a new file store.
    if (!current()) current() = std::make_unique<FileCredentialStore>();
    return *current();
}

std::unique_ptr<CredentialStore> CredentialStore::setInstance(std::unique_ptr<CredentialStore> store) {
    // References from instance() now depend on the caller keeping the returned store.
    std::unique_ptr<CredentialStore> previous = std::move(current());
    current() = std::move(store);
    return previous;
}

} // namespace engine
