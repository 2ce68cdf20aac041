#pragma once
#include <string>

namespace engine {

// isError means the exchange itself failed (refused, timed out, reply too large, ...): then
// status is 0, body is empty, errorMessage says why (curl's own English) and failure what kind of
// failure it was, for callers that must tell them apart. A reply the server did send, 404 or
// 500 included, is not an error: status tells what it was.
struct HttpReply {
    enum class Failure {
        None,
        Connect,    // refused, reset, or the connection broke off
        Resolve,    // the host name did not resolve
        Timeout,    // the connect or the whole request took too long
        Tls,        // the handshake failed or the peer did not verify
        EmptyReply, // the server closed without a byte of reply
        TooLarge,   // the reply passed the client's cap
        Refused,    // never sent: a bad address, method or header
        Other,
    };
    bool isError = false;
    int status = 0;
    std::string body;
    std::string errorMessage;
    Failure failure = Failure::None;
};

} // namespace engine
