#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace engine {

struct FileResult {
    bool ok = true;
    std::string error; // says what failed and why when !ok

    explicit operator bool() const { return ok; }
    static FileResult failure(std::string message) { return {false, std::move(message)}; }
};

// Whole-file reads and writes. Every failure comes back with a message; nothing fails silently.
class Files {
public:
    // The steps of atomicReplace, named so a test can make one of them fail.
    enum class Step { CreateTemporary, Write, Sync, Close, Rename, SyncFolder };
    // Returns true to make the step fail as if the system had refused it.
    using FailureHook = std::function<bool(Step step, const std::string& path)>;

    static std::optional<std::string> readText(const std::string& path, std::string* error = nullptr);
    // A plain write (truncates, then writes). Use atomicReplace for anything that must survive a crash.
    static FileResult writeText(const std::string& path, const std::string& content);

    // Writes a temporary file in the same folder, flushes and syncs it, renames it over the
    // target and syncs the folder. On a failure before the rename the old file is untouched and
    // the temporary is removed. The new file gets `mode` when given, else the old file's mode,
    // else the usual mode for a new file.
    static FileResult atomicReplace(const std::string& path, const std::string& content,
                                    std::optional<mode_t> mode = std::nullopt);

    static bool exists(const std::string& path);
    // Removes the temporaries that atomicReplace left in the folder when its process died in the
    // middle of a write: only names of its own pattern (".NAME.tmp-PID-N"), and none whose process
    // still runs. Returns the names removed.
    static std::vector<std::string> removeStaleTemporaries(const std::string& folder);
    static FileResult remove(const std::string& path);

    // Tests only. Returns the previous hook; an empty hook removes it.
    static FailureHook setFailureHook(FailureHook hook);
    static const char* stepName(Step step);
};

} // namespace engine
