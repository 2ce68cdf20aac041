#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The folder the generator fills. A file that already holds the same bytes is left alone, so a
// rerun changes no dates and later build steps stay up to date.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    // Writes the bytes under the relative path, creating folders; returns false when the file was
    // already identical. Throws std::runtime_error, naming the file, when it cannot write.
    bool write(const std::string& relativePath, const std::vector<unsigned char>& bytes);

    int written() const { return _written; }
    int unchanged() const { return _unchanged; }

private:
    std::filesystem::path _root;
    int _written = 0;
    int _unchanged = 0;
};

} // namespace assetgen
