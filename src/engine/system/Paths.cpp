/*
 * Works out the folders for saves, temporary files and resources, and joins file names to them. A
 * folder set by setDataDir() or setResourceDir() is kept in one static object and wins; otherwise
 * the first two come from XDG variables or the home folder, and resources from beside the
 * executable. Folder strings end in '/', because names are appended to them directly. Overrides
 * must be set before the first lookup that should follow them.
 */
#include "engine/system/Paths.h"

#include "engine/system/Console.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Overrides {
    std::string dataDir;
    std::string resourceDir;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The XDG rules: a variable that is unset, empty or relative is ignored.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::string homeDir() {
    std::string home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when there is no fixed limit, and 16384 bytes are used then. pw_dir
    // points into this buffer, and the return below copies it before the buffer goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/tmp";
}

std::string xdgDir(const char* variable, const char* fallbackBelowHome) {
    std::string base = absoluteEnv(variable);
    // With the variable unset and HOME=/home/u, ".local/share" gives /home/u/.local/share, to
    // which APP_FOLDER and a slash are added.
    if (base.empty()) base = withSlash(homeDir()) + fallbackBelowHome;
    return withSlash(withSlash(base) + Paths::APP_FOLDER);
}

std::string ensureFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is only warned about; the caller gets the path all the same.
    if (ec) Console::warn("cannot create folder " + dir + ": " + ec.message());
    return dir;
}

} // namespace

std::string Paths::documentsDir() {
    const std::string& data = overrides().dataDir;
    return ensureFolder(data.empty() ? xdgDir("XDG_DATA_HOME", ".local/share") : data);
}

std::string Paths::temporaryDir() {
    const std::string& data = overrides().dataDir;
    return ensureFolder(data.empty() ? xdgDir("XDG_CACHE_HOME", ".cache") : data + "tmp/");
}

std::string Paths::resourceDir() {
    const std::string& set = overrides().resourceDir;
    return set.empty() ? executableDir() + "resources/" : set;
}

void Paths::setDataDir(const std::string& dir) {
    // Made absolute now, so a later change of the working folder does not move the saves.
    std::error_code ec;
    // An empty dir clears the override. "saves" set while working in /home/u becomes
    // "/home/u/saves/".
    overrides().dataDir =
        dir.empty() ? std::string() : withSlash(fs::absolute(dir, ec).lexically_normal().string());
}

std::string Paths::dataDir() {
    return overrides().dataDir;
}

void Paths::setResourceDir(const std::string& dir) {
    std::error_code ec;
    overrides().resourceDir =
        dir.empty() ? std::string() : withSlash(fs::absolute(dir, ec).lexically_normal().string());
}

std::string Paths::executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(fs::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

bool Paths::isSafeName(const std::string& name) {
    if (!name.empty() && name.front() == '/') return false;
    // Calls that take a C string stop at a NUL, so the path used would differ from the name
    // checked here.
    if (name.find('\0') != std::string::npos) return false;
    std::string_view rest = name;
    while (true) {
        const auto slash = rest.find('/');
        // Whole pieces are compared: "a/../b" is refused, while "a..b" and "..." pass.
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::string Paths::pathFor(const std::string& name, Base base) {
    if (!isSafeName(name)) {
        Console::warn("refused file name that leaves its folder: \"" + name + "\"");
        // Empty means refused, and callers have to test for it, as FileCredentialStore::save()
        // does.
        return {};
    }
    std::string dir;
    switch (base) {
    case Base::Documents:
        dir = documentsDir();
        break;
    case Base::Temporary:
        dir = temporaryDir();
        break;
    case Base::Resource:
        dir = resourceDir();
        break;
    }
    return dir + name;
}

} // namespace engine
