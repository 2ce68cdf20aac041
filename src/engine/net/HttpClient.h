#pragma once
#include "engine/net/HttpReply.h"
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// HTTP on libcurl's multi interface, driven from the one loop: request() only queues the
// transfer, poll() (once a frame) moves every transfer along without waiting and hands each
// finished reply to its callback. A callback therefore never runs inside request(), and
// always on the loop's thread, through ErrorGuard.
//
// Every transfer verifies TLS, follows no redirect (a 302 comes back as a 302), speaks only
// http and https, and gives up on replies larger than maxReplyBytes ("reply too large").
class HttpClient {
public:
    using Callback = std::function<void(const HttpReply& reply)>;
    using RequestId = std::uint64_t;

    static constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{10'000};
    static constexpr std::chrono::milliseconds DEFAULT_REQUEST_TIMEOUT{20'000};
    static constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = 1024 * 1024;
    static constexpr const char* REPLY_TOO_LARGE = "reply too large";

    HttpClient();
    // Drops every transfer still running or waiting for delivery; no callback runs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer. A request that cannot even start (bad address, method or header)
    // still answers through its callback, as an error at the next poll().
    RequestId request(const HttpRequest& request, Callback callback);
    // POST of a JSON document with Content-Type: application/json (unless headers name one).
    RequestId postJson(const std::string& url, const nlohmann::ordered_json& body, Callback callback,
                       std::vector<std::string> headers = {});

    // Moves the transfers along and delivers the finished ones. Never blocks.
    void poll();

    // Forgets a request: its callback will not run. False when it was not pending.
    bool cancel(RequestId id);
    void cancelAll();

    // Requests whose callback has not run yet.
    std::size_t pendingCount() const;

    // These apply to requests made afterwards.
    void setConnectTimeout(std::chrono::milliseconds timeout) { _connectTimeout = timeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { _requestTimeout = timeout; }
    void setMaxReplyBytes(std::size_t bytes) { _maxReplyBytes = bytes; }
    std::chrono::milliseconds connectTimeout() const { return _connectTimeout; }
    std::chrono::milliseconds requestTimeout() const { return _requestTimeout; }
    std::size_t maxReplyBytes() const { return _maxReplyBytes; }

private:
    struct Transfer;
    struct Finished {
        RequestId id;
        Callback callback;
        HttpReply reply;
    };

    void fail(RequestId id, Callback callback, const std::string& message);
    void collectFinished();
    void drop(Transfer& transfer);

    void* _multi = nullptr; // CURLM*, kept out of this header
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::deque<Finished> _finished; // done, callback not yet run
    RequestId _nextId = 1;
    std::chrono::milliseconds _connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    std::chrono::milliseconds _requestTimeout = DEFAULT_REQUEST_TIMEOUT;
    std::size_t _maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;
    // Lets poll() notice that a callback destroyed this client.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace engine
