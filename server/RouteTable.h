#pragma once
#include <functional>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ServerState.h"

namespace server {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// One operation: its method, its path (httplib's pattern), and the name the request log and the
// test switches (--stall, --malformed, ...) know it by.
struct Route {
    std::string method; // GET, POST, PUT, PATCH or DELETE
    std::string path;
    std::string name;
    Handler handler;
};

// Every operation of the server. Each group of operations has a file pair with an
// add...Routes(RouteTable&, ServerState&) function, called from AllRoutes.cpp.
class RouteTable {
public:
    void add(std::string method, std::string path, std::string name, Handler handler);
    const std::vector<Route>& routes() const { return _routes; }
    // Registers every route on the server, each wrapped in the shared steps: the request log line,
    // the stall, and the malformed answer in place of the operation.
    void install(httplib::Server& server, ServerState& state) const;

private:
    std::vector<Route> _routes;
};

// A JSON answer.
void answerJson(httplib::Response& res, int status, const nlohmann::ordered_json& body);
// {"error": message} with the status.
void answerError(httplib::Response& res, int status, const std::string& message);

} // namespace server
