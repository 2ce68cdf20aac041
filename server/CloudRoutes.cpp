/*
 * Puts the account and backup operations in the route table, all served by one handler body that
 * differs only in the operation name it captured. Setup opens the store and builds the operations
 * on it; each request then passes the client check, the incomplete switch and the JSON check
 * before the call is made.
 */
#include "CloudRoutes.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "CloudOperations.h"
#include "SqliteAccountStore.h"

namespace server {

namespace {
const char* const OPERATIONS[] = {"register",         "login",          "verifySession",
                                  "logout",           "resetPassword",  "userData_v1_infoGet",
                                  "userData_v1_save", "userData_v1_get"};

struct Cloud {
    // Declared before the operations, which are built on a reference to it: members are destroyed
    // in reverse order, so the store goes last.
    std::unique_ptr<SqliteAccountStore> store;
    std::unique_ptr<CloudOperations> operations;
};
} // namespace

void addCloudRoutes(RouteTable& table, ServerState& state) {
    const ServerOptions& o = state.options();
    // Each handler holds a copy of this pointer, so store and operations live as long as the last
    // route that uses them.
    auto cloud = std::make_shared<Cloud>();
    try {
        cloud->store = std::make_unique<SqliteAccountStore>(o.db);
        if (o.db == ":memory:")
            std::cout << "brannock-server: no --db, the accounts live in memory only" << std::endl;
        if (o.expireSessions) cloud->store->removeAllSessions();
    } catch (const StoreError& e) {
        std::cerr << "brannock-server: " << e.what() << '\n';
        // Routes are added before main binds a port, so a store that cannot open ends the process
        // before it listens.
        std::exit(1);
    }
    CloudOperations::Settings settings;
    settings.accessKey = o.accessKey;
    settings.sessionTtlSeconds = o.sessionTtl;
    // The clock is passed as a function, so the operations read the --time entry standing at the
    // moment they ask.
    cloud->operations =
        std::make_unique<CloudOperations>(*cloud->store, settings, [&state] { return state.nowUtc(); });

    for (const char* name : OPERATIONS) {
        const std::string operation = name;
        table.add("POST", "/rpc/" + operation, operation,
                  [cloud, operation, &state](const httplib::Request& req, httplib::Response& res) {
                      if (auto refused = cloud->operations->refuseClient(
                              req.get_header_value("X-Protocol-Version"),
                              req.get_header_value("X-Access-Key"), req.get_header_value("X-Scope"),
                              req.get_header_value("X-Project"))) {
                          answerJson(res, refused->httpStatus, refused->body);
                          return;
                      }
                      if (state.options().incomplete.count(operation)) {
                          answerJson(res, 200, nlohmann::ordered_json::object());
                          return;
                      }
                      // With exceptions off, bad JSON gives a discarded value, which is not an
                      // object and gets the 400 below. An empty body counts as no parameters.
                      const nlohmann::json params = req.body.empty()
                                                        ? nlohmann::json::object()
                                                        : nlohmann::json::parse(req.body, nullptr, false);
                      if (!params.is_object()) {
                          answerJson(res, 400, {{"error", "Invalid request"}, {"status", 400}});
                          return;
                      }
                      const CloudOperations::Reply reply = cloud->operations->call(operation, params);
                      res.status = reply.httpStatus;
                      res.set_content(reply.body.dump(), "application/json");
                  });
    }
}

} // namespace server
