#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// The engine's own exception: it keeps the trace of the place where it was made,
// so an error report points at the throw and not at the loop that caught it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    Error(const std::string& message, std::string trace);

    const std::string& trace() const noexcept { return *_trace; }

private:
    // Shared so that copying the exception cannot throw.
    std::shared_ptr<const std::string> _trace;
};

} // namespace engine
