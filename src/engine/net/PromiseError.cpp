/*
 * Gives an exception both a JSON value and a readable what() made from it.
 */
#include "engine/net/PromiseError.h"

namespace engine {

// The base is built first, so value is read before it is moved. The string "no" gives no without
// quotes; other values are dumped as JSON.
PromiseError::PromiseError(nlohmann::ordered_json value)
    : std::runtime_error(value.is_string()
                             ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
      _value(std::make_shared<const nlohmann::ordered_json>(std::move(value))) {}

} // namespace engine
