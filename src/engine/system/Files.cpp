/*
 * Reads, writes, replaces and removes files through POSIX calls and turns a failing errno into a
 * message that names the path. The core is atomicReplace(), which fills a temporary beside the
 * target and renames it into place, so a reader sees either the old content or the new. The
 * temporary's name carries the writer's PID, which lets removeStaleTemporaries() later tell a
 * leftover from a write in progress. A test hook kept in a static can make a chosen step fail.
 */
#include "engine/system/Files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

Files::FailureHook& failureHook() {
    static Files::FailureHook hook;
    return hook;
}

// True when the test hook wants this step to fail; errno is then set as a real failure would.
bool injectedFailure(Files::Step step, const std::string& path) {
    if (failureHook() && failureHook()(step, path)) {
        errno = EIO;
        return true;
    }
    return false;
}

std::string systemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// write() may take fewer bytes than asked: if it takes 4 of 10, data moves on by 4 and the loop
// asks for the other 6. An interrupted call is repeated. On false, errno holds the reason.
bool writeAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// "." + name + ".tmp-PID-N", cut so it stays a legal file name however long the target's is.
std::string temporaryName(const std::string& name, unsigned counter) {
    const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter);
    // With NAME_MAX 255 and the suffix ".tmp-1234-0" (11 characters), room is 243, so dot, name
    // and suffix come to at most 255.
    const std::size_t room = NAME_MAX - 1 - suffix.size();
    return "." + name.substr(0, room) + suffix;
}

// The PID of a name of temporaryName's pattern; none for any other name.
std::optional<long> temporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    // The last ".tmp-" counts, since the target's own name may contain one.
    // ".save.json.tmp-1234-7" has its tag at 10 and splits into "1234" and "7", giving 1234; a tag
    // at 0 means there is no target name.
    const std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string::npos || tag == 0) return std::nullopt;
    const std::string rest = name.substr(tag + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    const auto digits = [](const std::string& s) {
        // The limit of 12 digits keeps stol() below from throwing on a number too big for a 64-bit
        // long.
        return !s.empty() && s.size() <= 12 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
    if (!digits(pid) || !digits(counter)) return std::nullopt;
    return std::stol(pid);
}

std::atomic<unsigned>& temporaryCounter() {
    static std::atomic<unsigned> counter{0};
    return counter;
}

} // namespace

std::vector<std::string> Files::removeStaleTemporaries(const std::string& folder) {
    std::vector<std::string> removed;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto owner = temporaryOwner(name);
        if (!owner || !it->is_regular_file(error)) continue;
        // A live process may be writing it right now (another copy of the game on the same folder).
        if (*owner == ::getpid() || (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno == EPERM)) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

std::optional<std::string> Files::readText(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (error) *error = systemError(what + " " + path, errno);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open");
    struct stat info {};
    // A folder can be opened read-only, so it is caught here. errno is set after close(), which
    // may change it, because fail() builds its message from errno.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return fail("cannot read");
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot read");
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error) error->clear();
    return content;
}

FileResult Files::writeText(const std::string& path, const std::string& content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FileResult::failure(systemError("cannot open " + path + " for writing", errno));
    if (!writeAll(fd, content)) {
        const int saved = errno;
        ::close(fd);
        return FileResult::failure(systemError("cannot write " + path, saved));
    }
    // Some file systems report a failed write as late as close(), so its result counts too.
    if (::close(fd) != 0) return FileResult::failure(systemError("cannot write " + path, errno));
    return {};
}

FileResult Files::atomicReplace(const std::string& path, const std::string& content,
                                std::optional<mode_t> mode) {
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return FileResult::failure("cannot replace " + path + ": not a file name");
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";

    // Keep the old file's permissions (a 0600 file stays 0600) unless told otherwise.
    if (!mode) {
        struct stat old {};
        // The mask 07777 drops the file type bits: 0100600 becomes 0600. With no regular file
        // there, mode stays unset and the umask decides.
        if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    }

    std::string temporary;
    int fd = -1;
    // O_EXCL makes open() fail with EEXIST rather than reuse a leftover file, and the next counter
    // value is then tried. Other errors end the loop at once, with errno kept for the message
    // below.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/" + temporaryName(name, temporaryCounter()++);
        if (injectedFailure(Step::CreateTemporary, temporary)) break;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? *mode : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return FileResult::failure(
            systemError("cannot replace " + path + ": cannot create " + temporary, errno));

    // Past this point every failure closes and removes the temporary; the target is untouched.
    auto abandon = [&](const std::string& what) {
        // Saved first, since close() and unlink() may overwrite the errno that explains the
        // failure.
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return FileResult::failure(systemError("cannot replace " + path + ": " + what, saved));
    };
    // The umask trims the mode given to open(); fchmod makes it exact.
    if (mode && ::fchmod(fd, *mode) != 0) return abandon("cannot set the mode of " + temporary);
    if (injectedFailure(Step::Write, temporary) || !writeAll(fd, content))
        return abandon("cannot write " + temporary);
    // The data must be on disk before the rename; otherwise a power loss could leave the target's
    // name on an empty or partial file.
    if (injectedFailure(Step::Sync, temporary) || ::fsync(fd) != 0)
        return abandon("cannot sync " + temporary);
    const bool closeFailed = injectedFailure(Step::Close, temporary) || ::close(fd) != 0;
    // Cleared before abandon() can run, so that it does not close the same descriptor number
    // twice.
    fd = -1;
    if (closeFailed) return abandon("cannot close " + temporary);
    if (injectedFailure(Step::Rename, temporary) || ::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("cannot rename " + temporary + " over it");

    // The new content is in place; syncing the folder makes the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dir >= 0 && !injectedFailure(Step::SyncFolder, folder) && ::fsync(dir) == 0;
    const int saved = errno;
    // Some file systems cannot sync a folder at all; that is not a failure of this write.
    if (!synced && dir >= 0 && (saved == EINVAL || saved == ENOTSUP)) synced = true;
    if (dir >= 0) ::close(dir);
    // The target already holds the new content here, so this failure does not mean that the old
    // content is still there.
    if (!synced)
        return FileResult::failure(systemError(
            "replaced " + path + " but cannot sync its folder (the change may not survive a power loss)",
            saved));
    return {};
}

// Follows links and also answers true for a folder. When stat() fails for a reason other than a
// missing file, the answer is false as well.
bool Files::exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

FileResult Files::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return FileResult::failure(systemError("cannot remove " + path, errno));
    return {};
}

Files::FailureHook Files::setFailureHook(FailureHook hook) {
    // A moved-from std::function has no defined content, so the slot is assigned right after.
    FailureHook previous = std::move(failureHook());
    failureHook() = std::move(hook);
    return previous;
}

const char* Files::stepName(Step step) {
    switch (step) {
    case Step::CreateTemporary:
        return "create temporary";
    case Step::Write:
        return "write";
    case Step::Sync:
        return "sync";
    case Step::Close:
        return "close";
    case Step::Rename:
        return "rename";
    case Step::SyncFolder:
        return "sync folder";
    }
    return "?";
}

} // namespace engine
