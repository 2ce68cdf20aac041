/*
 * Listens on a loopback port picked by the system; an accept thread hands connections to worker
 * threads, each of which parses one request, records it and answers by path. The record, the stop
 * flag and the worker list share one mutex, because tests read the record while workers append to
 * it. A request is recorded before its answer goes out, so a test that holds the reply will find
 * the request in seen(). Shutdown has a fixed order: raise the flag, wake waiting workers, join
 * the accept thread, then join the workers.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests: one thread accepts, one thread a
// connection answers a canned reply chosen by the path, then closes the connection.
//   /ok          200 "hello"
//   /missing     404 "not here"
//   /error       500 "broken"
//   /redirect    302 to /ok, body "moved"
//   /slow        200 "late", but only after ten seconds (or when the server stops)
//   /echo        200 with the request body
//   /large/N     200 with N bytes and a Content-Length
//   /stream/N    200 with N bytes and no Content-Length (ends when the connection closes)
//   /close       reads the request, closes without a word
// With closeOnAccept, every connection is closed as soon as it is accepted.

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nettest {

// One request as it was parsed from the socket. A header name that occurs twice keeps only its
// last value.
struct SeenRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(bool closeOnAccept = false) : _closeOnAccept(closeOnAccept) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listener < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, and getsockname() then writes the real number
        // back into address. This way several servers can run side by side.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_listener, 16) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(_listener);
            // The destructor does not run when a constructor throws, so the listener has to be
            // closed by hand before this.
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        _port = ntohs(address.sin_port);
        // Started last and in the body, not in the initializer list: the thread uses _workers,
        // which is declared after _acceptor and would not be constructed yet.
        _acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackHttpServer() {
        {
            // The flag changes under the mutex so that a /slow worker cannot test it, miss the
            // notification and then sleep its full ten seconds.
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        // The accept thread goes first; once it has ended, no new worker can be added to the list.
        _acceptor.join();
        // The threads are moved out and joined without the lock, because a worker may still need
        // _mutex to record its request, and joining it under the lock would deadlock.
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            workers.swap(_workers);
        }
        for (auto& worker : workers)
            worker.join();
        ::close(_listener);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Returns a copy taken under the lock, so the caller can go through it while workers keep
    // adding requests.
    std::vector<SeenRequest> seen() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seen;
    }
    // Also counts the connections that closeOnAccept drops, which never appear in seen().
    int connections() const { return _connections.load(); }

    // A port on which nothing listens (it was free a moment ago).
    static int closedPort() {
        // The socket is bound to let the kernel pick a port but never listens, so a connection to
        // that port is refused.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    // Takes _mutex, which is not recursive, so it must not be called with the lock held. That is
    // why the wait in serve() reads _stopping directly.
    bool stopping() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _stopping;
    }

    void acceptLoop() {
        while (!stopping()) {
            // Waits at most 20 ms at a time so the loop gets back to stopping(); a blocking
            // accept() would keep the destructor waiting for a connection.
            pollfd waiting{_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) continue;
            ++_connections;
            if (_closeOnAccept) {
                ::close(connection);
                continue;
            }
            std::lock_guard<std::mutex> lock(_mutex);
            // The worker owns the descriptor and closes it after serve(), whichever way that
            // returns. For /stream/ this close is what marks the end of the body. Finished threads
            // stay in the list until the destructor joins them.
            _workers.emplace_back([this, connection] {
                serve(connection);
                ::close(connection);
            });
        }
    }

    // Returns false if the peer closes, the socket fails or nothing arrives for five seconds
    // before the request is complete.
    static bool readRequest(int fd, SeenRequest& request) {
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        // Searches everything received so far, so a blank line split across two recv() calls is
        // still found.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string head = data.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const auto space = first.find(' ');
        request.method = first.substr(0, space);
        // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so this takes 7 - 3 - 1 = 3 characters
        // from position 4, which is "/ok".
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        // The head was cut before its final line break, so the last header finds no further one,
        // and lineEnd becomes npos and ends the loop after that line.
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (auto& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            request.headers[name] = value;
        }
        // Whatever came in along with the headers is the start of the body; the 4 skips the blank
        // line. Only the rest, up to Content-Length, is read below.
        request.body = data.substr(headerEnd + 4);
        const auto length = request.headers.find("content-length");
        const std::size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
        while (request.body.size() < wanted) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) return false;
            request.body.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    static void sendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // send() may take only part of a large reply, hence the loop. MSG_NOSIGNAL turns a
            // write to a closed connection into an error return, where SIGPIPE would kill the test
            // process.
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return; // the client gave up; that is what some tests want
            sent += static_cast<std::size_t>(n);
        }
    }

    // Each line in extraHeaders must bring its own line break. Without a length, the client can
    // only find the end of the body by the connection closing.
    static std::string reply(int status, const std::string& reason, const std::string& body,
                             const std::string& extraHeaders = "", bool withLength = true) {
        std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders;
        if (withLength) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return text + "Connection: close\r\n\r\n" + body;
    }

    void serve(int fd) {
        SeenRequest request;
        // An incomplete request is neither recorded nor answered.
        if (!readRequest(fd, request)) return;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _seen.push_back(request);
        }
        const std::string& path = request.path;
        if (path == "/ok") {
            sendAll(fd, reply(200, "OK", "hello"));
        } else if (path == "/missing") {
            sendAll(fd, reply(404, "Not Found", "not here"));
        } else if (path == "/error") {
            sendAll(fd, reply(500, "Internal Server Error", "broken"));
        } else if (path == "/redirect") {
            sendAll(fd, reply(302, "Found", "moved", "Location: /ok\r\n"));
        } else if (path == "/slow") {
            std::unique_lock<std::mutex> lock(_mutex);
            // The wait releases the mutex, so other workers and seen() are not held up; the
            // destructor's notification ends it early.
            _wake.wait_for(lock, std::chrono::seconds(10), [this] { return _stopping; });
            // Unlocked before sending, so a slow client cannot block the whole server.
            lock.unlock();
            sendAll(fd, reply(200, "OK", "late"));
        } else if (path == "/echo") {
            sendAll(fd, reply(200, "OK", request.body));
        } else if (path.rfind("/large/", 0) == 0) {
            // The prefix is 7 characters long, so "/large/2000" gives 2000 bytes of 'x'.
            sendAll(fd, reply(200, "OK", std::string(std::stoul(path.substr(7)), 'x')));
        } else if (path.rfind("/stream/", 0) == 0) {
            sendAll(fd, reply(200, "OK", std::string(std::stoul(path.substr(8)), 'x'), "", false));
        } else if (path == "/close") {
            // Nothing at all.
        } else {
            sendAll(fd, reply(404, "Not Found", "no such path"));
        }
    }

    bool _closeOnAccept;
    int _listener = -1;
    int _port = 0;
    // Atomic because it is read and incremented without _mutex.
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::vector<SeenRequest> _seen;
    std::thread _acceptor;
    std::vector<std::thread> _workers;
};

} // namespace nettest
