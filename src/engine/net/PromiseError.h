#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

// Thrown from a promise handler to reject the next promise with a JSON value of its own
// (any other std::exception rejects it with its what() as a string).
class PromiseError : public std::runtime_error {
public:
    explicit PromiseError(nlohmann::ordered_json value);

    const nlohmann::ordered_json& value() const noexcept { return *_value; }

private:
    // Shared so that copying the exception cannot throw.
    std::shared_ptr<const nlohmann::ordered_json> _value;
};

} // namespace engine
