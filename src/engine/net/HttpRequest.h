#pragma once
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";       // GET, HEAD, POST, PUT, PATCH or DELETE
    std::string url;                  // http:// or https:// only
    std::vector<std::string> headers; // each "Name: value"
    std::string body;                 // sent for POST, PUT, PATCH and DELETE when not empty
};

} // namespace engine
