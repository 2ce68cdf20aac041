// brannock-server: the game's backend, HTTPS only.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "AllRoutes.h"
#include "RouteTable.h"
#include "ServerOptions.h"
#include "ServerState.h"

namespace {

bool writePortFile(const std::string& path, int port) {
    // Written whole, then renamed, so a reader never sees half a number.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    const std::string why = options.parse({argv + 1, argv + argc});
    if (!why.empty()) {
        std::cerr << "brannock-server: " << why << '\n' << server::ServerOptions::usage() << '\n';
        return 2;
    }

    // SIGTERM and SIGINT are taken by one thread, which stops the server; every other thread
    // (the server's workers too) inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server::ServerState state(options);
    httplib::SSLServer http(options.certFile.c_str(), options.keyFile.c_str());
    if (!http.is_valid()) {
        std::cerr << "brannock-server: cannot load the certificate " << options.certFile << " or the key "
                  << options.keyFile << '\n';
        return 1;
    }
    // A kept-alive connection is looked at again within a second, so a stop is quick.
    http.set_keep_alive_timeout(1);
    http.set_payload_max_length(8 * 1024 * 1024);
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            server::answerError(res, res.status, res.status == 404 ? "not found" : "request refused");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        server::answerError(res, 500, "internal error");
    });

    server::RouteTable routes;
    server::addAllRoutes(routes, state);
    routes.install(http, state);

    const int port = options.port == 0 ? http.bind_to_any_port(options.host)
                                       : (http.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        std::cerr << "brannock-server: cannot listen on " << options.host << ":" << options.port << '\n';
        return 1;
    }
    if (!options.portFile.empty() && !writePortFile(options.portFile, port)) {
        std::cerr << "brannock-server: cannot write the port file " << options.portFile << '\n';
        return 1;
    }
    std::cout << "brannock-server listening on https://" << options.host << ":" << port << std::endl;

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        state.stop();
        http.stop();
    });
    const bool clean = http.listen_after_bind();
    // The listener may have ended on its own: wake the stopper.
    if (!state.stopping()) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cout << "brannock-server stopped" << std::endl;
    return clean || state.stopping() ? 0 : 1;
}
