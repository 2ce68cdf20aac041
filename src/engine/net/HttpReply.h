#pragma once
#include <string>

namespace engine {

// isError means the exchange itself failed (refused, timed out, reply too large, ...): then
// status is 0, body is empty and errorMessage says why. A reply the server did send, 404 or
// 500 included, is not an error: status tells what it was.
struct HttpReply {
    bool isError = false;
    int status = 0;
    std::string body;
    std::string errorMessage;
};

} // namespace engine
