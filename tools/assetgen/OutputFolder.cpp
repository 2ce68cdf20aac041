/*
 * Puts generated bytes under a root folder and replaces a file only when its content differs.
 * write checks the relative path, compares the target with the new bytes, and if they differ
 * writes a .part file that is renamed into place. A call that succeeds raises one of the two
 * counters; one that throws raises neither.
 */
#include "OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

bool holds(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // A missing file sets ec and counts as different. Comparing sizes first means a file of
    // another length is rejected without being read.
    auto size = fs::file_size(file, ec);
    if (ec || size != bytes.size()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Catalogue paths are relative and stay inside the folder.
bool isSafe(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == ".." || part == ".") return false;
    return true;
}

} // namespace

OutputFolder::OutputFolder(fs::path root) : _root(std::move(root)) {}

bool OutputFolder::write(const std::string& relativePath, const std::vector<unsigned char>& bytes) {
    fs::path relative(relativePath);
    if (!isSafe(relative)) throw std::runtime_error("refusing to write outside the folder: " + relativePath);
    fs::path target = _root / relative;
    if (holds(target, bytes)) {
        ++_unchanged;
        return false;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create " + target.parent_path().string() + ": " + ec.message());
    // Written beside the target and renamed over it, so an interrupted run leaves no torn file.
    fs::path part = target;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so a full disk may show up only at this point; the check has
        // to come after it.
        if (out) out.close();
        if (!out) {
            // Saved before remove, which can overwrite errno.
            int err = errno;
            fs::remove(part, ec);
            throw std::runtime_error("cannot write " + target.string() + ": " + std::strerror(err));
        }
    }
    fs::rename(part, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw std::runtime_error("cannot write " + target.string() + ": " + ec.message());
    }
    ++_written;
    return true;
}

} // namespace assetgen
