/*
 * Collects the routes, then registers them on the HTTP server, each in a wrapper that applies the
 * shared steps before the handler runs. Routes must be added before install, which copies what the
 * table holds at that moment.
 */
#include "RouteTable.h"

#include <stdexcept>

namespace server {

void RouteTable::add(std::string method, std::string path, std::string name, Handler handler) {
    // Only the pair of method and path must be unique: GET and POST on one path are two routes.
    for (const auto& r : _routes)
        if (r.method == method && r.path == path)
            throw std::logic_error("route added twice: " + method + " " + path);
    _routes.push_back({std::move(method), std::move(path), std::move(name), std::move(handler)});
}

void RouteTable::install(httplib::Server& server, ServerState& state) const {
    for (const auto& route : _routes) {
        // The route is captured by value, so the wrapper does not need the table afterwards; the
        // state is captured by reference and must outlive the server's handlers.
        Handler wrapped = [&state, route](const httplib::Request& req, httplib::Response& res) {
            state.logRequest(route.name, req.method, req.path);
            const ServerOptions& o = state.options();
            // A name in both sets is held first and then gets the broken body.
            if (o.stalled.count(route.name)) state.stall();
            if (o.malformed.count(route.name)) {
                res.status = 200;
                res.set_content("this is not JSON {", "application/json");
                return;
            }
            route.handler(req, res);
        };
        const std::string& m = route.method;
        if (m == "GET")
            server.Get(route.path, wrapped);
        else if (m == "POST")
            server.Post(route.path, wrapped);
        else if (m == "PUT")
            server.Put(route.path, wrapped);
        else if (m == "PATCH")
            server.Patch(route.path, wrapped);
        else if (m == "DELETE")
            server.Delete(route.path, wrapped);
        else
            throw std::logic_error("unsupported method in the route table: " + m);
    }
}

void answerJson(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void answerError(httplib::Response& res, int status, const std::string& message) {
    answerJson(res, status, nlohmann::ordered_json{{"error", message}});
}

} // namespace server
