#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";       // GET, HEAD, POST, PUT, PATCH or DELETE
    std::string url;                  // http:// or https:// only
    std::vector<std::string> headers; // each "Name: value"
    std::string body;                 // sent for POST, PUT, PATCH and DELETE when not empty
    std::string caFile;               // a PEM file of the CAs trusted for this request; empty: the system's
    // Over the client's own limits when above zero: the whole request, and the connection within it.
    std::chrono::milliseconds timeout{0};
};

} // namespace engine
