/*
 * Keeps values of mixed types in one map through std::any, so a reader must ask for exactly the
 * type that was stored.
 */
#pragma once
#include <any>
#include <map>
#include <string>

namespace engine {

// The parameter record handed to a scene: any values under names. Absent means empty.
class Params {
public:
    Params() = default;
    template <class T> Params& set(const std::string& key, T value) {
        _values[key] = std::move(value);
        return *this;
    }
    // Null means either an unknown key or a value of another type: an int stored under a key is
    // not found by get<double>.
    template <class T> const T* get(const std::string& key) const {
        auto it = _values.find(key);
        return it == _values.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T> T getOr(const std::string& key, T fallback) const {
        const T* v = get<T>(key);
        return v ? *v : fallback;
    }
    bool has(const std::string& key) const { return _values.count(key) > 0; }
    bool empty() const { return _values.empty(); }
    size_t size() const { return _values.size(); }

private:
    std::map<std::string, std::any> _values;
};

} // namespace engine
