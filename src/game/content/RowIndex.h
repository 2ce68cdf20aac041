#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// Lookup by name over a table that is built once and never changes, so the row pointers stay
// valid. When two rows share a name the first one wins.
template <class Row> class RowIndex {
public:
    explicit RowIndex(const std::vector<Row>& rows) {
        for (const auto& row : rows)
            _byName.emplace(row.name, &row);
    }

    // The row of that name, or nullptr.
    const Row* find(const std::string& name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, const Row*> _byName;
};

} // namespace game
