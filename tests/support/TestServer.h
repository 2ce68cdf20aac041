#pragma once
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFolder.h"

extern char** environ;

namespace testsupport {

// The built brannock-server on a free loopback port, for tests that talk to it over HTTPS with
// the game's TLS checks on. start() waits (bounded) for its port file and points the game's
// settings (BRANNOCK_SERVER_URL, BRANNOCK_SERVER_CA) at it; stop() ends it by its process id
// and the settings stay pointing at its closed port (a request is then refused) until this goes.
class TestServer {
public:
    static constexpr std::chrono::milliseconds START_LIMIT{10'000};

    TestServer() = default;
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    static std::string executable() { return BH_SERVER_EXE; }
    static std::string certDir() { return BH_TEST_CERT_DIR; }
    static std::string caFile() { return certDir() + "/ca.pem"; }

    // Starts the server with these test switches (--time, --stall, ...). Throws when it does not come up.
    void start(const std::vector<std::string>& switches = {}) {
        stop();
        _log = _folder / "requests.log";
        const std::string portFile = _folder / "port";
        std::remove(portFile.c_str());
        std::remove(_log.c_str());
        std::vector<std::string> args = {executable(),
                                         "--port",
                                         "0",
                                         "--port-file",
                                         portFile,
                                         "--cert",
                                         certDir() + "/server.pem",
                                         "--key",
                                         certDir() + "/server.key",
                                         "--request-log",
                                         _log};
        args.insert(args.end(), switches.begin(), switches.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Its own lines go to a file beside the log, out of the test's output.
        const std::string out = _folder / "server.out";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) throw std::runtime_error("cannot start " + executable());
        _pid = pid;
        const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
        while (true) {
            std::ifstream in(portFile);
            int port = 0;
            if (in >> port && port > 0) {
                _port = port;
                break;
            }
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                throw std::runtime_error("the server exited at start");
            }
            if (std::chrono::steady_clock::now() > deadline) {
                stop();
                throw std::runtime_error("the server wrote no port in time");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _url.emplace("BRANNOCK_SERVER_URL", url());
        _ca.emplace("BRANNOCK_SERVER_CA", caFile());
    }

    // SIGTERM, then waits for the exit. True when it stopped cleanly (exit status 0).
    bool stop() {
        if (_pid <= 0) return true;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool running() const { return _pid > 0; }
    int port() const { return _port; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(_port); }

    // The server's request log: one "NAME METHOD PATH" line a request that reached an operation.
    std::vector<std::string> requestLog() const {
        std::vector<std::string> lines;
        std::ifstream in(_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // How many requests reached the operation of that name ("time", ...).
    int requests(const std::string& name) const {
        int n = 0;
        for (const auto& line : requestLog())
            if (line.rfind(name + " ", 0) == 0) ++n;
        return n;
    }

private:
    TestFolder _folder{"bh-server"};
    std::string _log;
    pid_t _pid = -1;
    int _port = 0;
    std::optional<ScopedEnv> _url;
    std::optional<ScopedEnv> _ca;
};

} // namespace testsupport
