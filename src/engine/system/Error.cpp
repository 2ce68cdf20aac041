#include "engine/system/Error.h"

#include "engine/system/ErrorGuard.h"

namespace engine {

// Skips currentTrace() and this constructor, so the trace starts at the thrower.
Error::Error(const std::string& message)
    : std::runtime_error(message), _trace(std::make_shared<const std::string>(ErrorGuard::currentTrace(2))) {}

Error::Error(const std::string& message, std::string trace)
    : std::runtime_error(message), _trace(std::make_shared<const std::string>(std::move(trace))) {}

} // namespace engine
