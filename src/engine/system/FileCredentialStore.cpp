/*
 * Keeps named secrets in one JSON object on disk and holds nothing between calls but the optional
 * path. get() parses the whole file through load() and picks one entry; set() and erase() load the
 * full map, change it and hand it to save(), which writes the whole file anew. Problems are
 * reported as console warnings.
 */
#include "engine/system/FileCredentialStore.h"

#include "engine/system/Console.h"
#include "engine/system/Files.h"
#include "engine/system/Json.h"
#include "engine/system/Paths.h"

#include <sys/stat.h>

namespace engine {

FileCredentialStore::FileCredentialStore(std::string path) : _path(std::move(path)) {}

std::string FileCredentialStore::path() const {
    return _path.empty() ? Paths::pathFor(FILE_NAME, Paths::Base::Documents) : _path;
}

FileCredentialStore::Secrets FileCredentialStore::load() const {
    const std::string file = path();
    // No file yet is the normal state before the first save, so it gives an empty map without a
    // warning.
    if (!Files::exists(file)) return {};

    // Someone loosened the mode: say so and close it again before reading.
    struct stat info {};
    // The mask 077 picks the group and other bits: 0644 & 077 is 044, so the file is closed again,
    // while 0600 & 077 is 0 and passes.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        Console::warn("credential file " + file + " was readable by others; setting its mode to 0600");
        ::chmod(file.c_str(), FILE_MODE);
    }

    std::string error;
    const auto text = Files::readText(file, &error);
    if (!text) {
        Console::warn("cannot read the credential file: " + error);
        return {};
    }
    const auto parsed = parseJson(*text);
    if (!parsed || !parsed.value->is_object()) {
        Console::warn("credential file " + file + " is corrupt (" +
                      (parsed ? std::string("not an object") : parsed.error.message) +
                      "); it is treated as holding no secrets");
        return {};
    }
    Secrets secrets;
    for (const auto& [name, value] : parsed.value->items()) {
        if (value.is_string())
            secrets[name] = value.get<std::string>();
        else
            Console::warn("credential file " + file + ": entry \"" + name + "\" is not text and is ignored");
    }
    return secrets;
}

bool FileCredentialStore::save(const Secrets& secrets) const {
    const std::string file = path();
    if (file.empty()) return false;
    Json record = Json::object();
    for (const auto& [name, value] : secrets)
        record[name] = value;
    // The mode is passed on each save, so the new file is 0600 even if the old one had other bits.
    const FileResult result = Files::atomicReplace(file, dumpJson(record, 2) + "\n", FILE_MODE);
    if (!result) Console::warn("cannot store the credentials: " + result.error);
    return result.ok;
}

std::optional<std::string> FileCredentialStore::get(const std::string& name) {
    const Secrets secrets = load();
    const auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::set(const std::string& name, const std::string& secret) {
    Secrets secrets = load();
    secrets[name] = secret;
    return save(secrets);
}

bool FileCredentialStore::erase(const std::string& name) {
    Secrets secrets = load();
    // The loaded map lacks the name, so there is nothing to take out: that counts as success and
    // the file is not rewritten.
    if (secrets.erase(name) == 0) return true;
    return save(secrets);
}

} // namespace engine
