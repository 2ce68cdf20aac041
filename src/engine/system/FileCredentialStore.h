#pragma once
#include "engine/system/CredentialStore.h"

#include <map>

namespace engine {

// Secrets in a JSON file that only the user may read (mode 0600), replaced atomically on every
// change. The file is read on every call, so two stores on one file agree.
class FileCredentialStore : public CredentialStore {
public:
    static constexpr unsigned FILE_MODE = 0600;

    // credentials.json in the documents folder, looked up on each call (it follows --data-dir).
    FileCredentialStore() = default;
    explicit FileCredentialStore(std::string path);

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

    std::string path() const;

private:
    using Secrets = std::map<std::string, std::string>;

    // A missing file holds no secrets; a corrupt one holds none either, with a warning.
    Secrets load() const;
    bool save(const Secrets& secrets) const;

    std::string _path;
};

} // namespace engine
