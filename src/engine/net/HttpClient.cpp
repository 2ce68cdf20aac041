/*
 * Turns requests into curl transfers and carries each outcome to its callback in two stages.
 * request() either puts a configured transfer in _transfers or has fail() queue an error in
 * _finished. poll() lets curl work, collectFinished() moves completed transfers into _finished,
 * and then poll() runs the callbacks from that queue. Keeping the stages apart means no callback
 * runs while curl's messages are being read. Curl holds raw pointers into each Transfer, so its
 * handle must leave the multi handle before the Transfer is freed.
 */
#include "engine/net/HttpClient.h"

#include "engine/system/ErrorGuard.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

namespace engine {

namespace {

const char* const ALLOWED_PROTOCOLS = "http,https";

std::string toLower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string toUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isAllowedUrl(const std::string& url) {
    const std::string start = toLower(url.substr(0, 8));
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

// Compares exactly, so the method must already be in upper case; request() sees to that.
bool isKnownMethod(const std::string& method) {
    static const char* const METHODS[] = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE"};
    return std::any_of(std::begin(METHODS), std::end(METHODS), [&](const char* m) { return method == m; });
}

// A line break inside a header would let its value start a header (or a body) of its own.
bool isSafeHeader(const std::string& header) {
    // The explicit length 3 keeps the NUL in the search set. A NUL matters because the header
    // later goes to curl as a C string, which would end there.
    return header.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Header names ignore case. For "Expect" the character after the six letters decides: "expect: x"
// matches, "Expected: 1" does not, since an 'e' stands there. The ';' form is curl's way to send a
// header with no value.
bool namesHeader(const std::vector<std::string>& headers, const std::string& name) {
    const std::string prefix = toLower(name);
    return std::any_of(headers.begin(), headers.end(), [&](const std::string& h) {
        const std::string lower = toLower(h.substr(0, prefix.size() + 1));
        return lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0 &&
               (lower[prefix.size()] == ':' || lower[prefix.size()] == ';');
    });
}

// Sorts curl's codes into the kinds callers can act on. A transfer stopped by onWrite() ends as a
// write error, which would fall to Other here, so collectFinished() looks at tooLarge first.
HttpReply::Failure failureOf(CURLcode result) {
    using F = HttpReply::Failure;
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return F::Resolve;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return F::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return F::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return F::Tls;
    case CURLE_GOT_NOTHING:
        return F::EmptyReply;
    case CURLE_FILESIZE_EXCEEDED:
        return F::TooLarge;
    default:
        return F::Other;
    }
}

// Curl's global setup belongs to the process, not to a client, so several clients share this one
// call.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One running request and everything curl points at while it runs. Copying is disabled and the map
// holds it by unique_ptr, because its address is given to curl and must not change.
struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Callback callback;
    std::string received;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    // Starts zeroed, so an empty first character later means curl wrote no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle must already be out of the multi handle.
    ~Transfer() {
        // The easy handle still refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Curl calls this for each piece of the body during poll(). Any return other than the byte
    // count ends the transfer.
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked before appending, so received never grows past the cap. With a cap of 1000 and
        // 900 bytes held, a piece of 100 fits exactly and one of 101 is refused.
        if (self->received.size() + bytes > self->maxBytes) {
            self->tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        self->received.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() {
    initCurlOnce();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    *_alive = false;
    // The flag above is cleared first: when a callback destroys the client, the poll() that called
    // it finds out through that flag.
    _finished.clear();
    for (auto& [id, transfer] : _transfers)
        if (_multi) curl_multi_remove_handle(_multi, transfer->easy);
    // The order matters: handles leave the multi handle, then the transfers free them, and only
    // then is the multi handle cleaned up.
    _transfers.clear();
    if (_multi) curl_multi_cleanup(_multi);
}

// Queues the error instead of calling back, so callers see the same timing for a refused request
// as for a sent one. Failures in setting up curl are reported as Refused too, since nothing was
// sent.
void HttpClient::fail(RequestId id, Callback callback, const std::string& message) {
    HttpReply reply;
    reply.isError = true;
    reply.failure = HttpReply::Failure::Refused;
    reply.errorMessage = message;
    _finished.push_back({id, std::move(callback), std::move(reply)});
}

HttpClient::RequestId HttpClient::request(const HttpRequest& request, Callback callback) {
    // Taken before any check, so a refused request also has an id that cancel() accepts.
    const RequestId id = _nextId++;
    const std::string method = toUpper(request.method);
    if (!isAllowedUrl(request.url)) {
        fail(id, std::move(callback), "only http: and https: addresses are allowed: " + request.url);
        return id;
    }
    if (!isKnownMethod(method)) {
        fail(id, std::move(callback), "unsupported HTTP method: " + request.method);
        return id;
    }
    for (const auto& header : request.headers) {
        if (!isSafeHeader(header)) {
            fail(id, std::move(callback), "header with a line break refused");
            return id;
        }
    }
    if (!_multi) {
        fail(id, std::move(callback), "network unavailable (curl did not start)");
        return id;
    }

    // Owns the half-built transfer: each early return below frees the handle and the headers
    // gathered so far.
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBytes = _maxReplyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        fail(id, std::move(callback), "network unavailable (no transfer handle)");
        return id;
    }

    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Curl copies string options such as this one, so the request need not outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Timers driven by curl's own clock; signals would reach the whole game.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The connection gets no longer than the whole request. A timeout of 5 s with the default 10 s
    // connect limit gives 5 s for both; a timeout of 0 gives the defaults, 20 s and 10 s.
    const std::chrono::milliseconds whole = request.timeout.count() > 0 ? request.timeout : _requestTimeout;
    const std::chrono::milliseconds connect = std::min(_connectTimeout, whole);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(whole.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate names the host, which the peer check alone
    // does not do.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A known Content-Length over the cap fails before any byte is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxReplyBytes));
    // Counts the bytes as they arrive, which also covers replies that announce no length.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    // The result is checked because a curl without this option would otherwise run the transfer
    // with no such limit.
    if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS) != CURLE_OK) {
        fail(id, std::move(callback), "this curl cannot be limited to http and https");
        return id;
    }

    // POST takes this path even with an empty body, so that a length of 0 is sent. A body given
    // with GET or HEAD is ignored.
    const bool sendsBody = method == "POST" || (!request.body.empty() && method != "GET" && method != "HEAD");
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the body: curl then copies exactly that many bytes. Without
        // it, it would measure a C string and cut a body at its first NUL.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // PUT, PATCH and DELETE with a body use curl's POST machinery above; this replaces only the
    // verb on the request line.
    if (method != "GET" && method != "HEAD" && method != "POST")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());

    // A copy, since the request is const. A header with nothing after its colon, like the one
    // added below, tells curl to leave that header out.
    std::vector<std::string> headers = request.headers;
    // Otherwise curl waits up to a second for "100 Continue" before sending a larger body.
    if (!namesHeader(headers, "Expect")) headers.push_back("Expect:");
    for (const auto& header : headers) {
        // Kept apart from the list until checked: on failure curl returns null and leaves the old
        // list alone, and overwriting the pointer would leak it.
        curl_slist* appended = curl_slist_append(transfer->headers, header.c_str());
        if (!appended) {
            fail(id, std::move(callback), "out of memory for request headers");
            return id;
        }
        transfer->headers = appended;
    }
    // Curl does not copy this list, so the Transfer holds it until the handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
        fail(id, std::move(callback), "curl refused the transfer");
        return id;
    }
    // Moved only now, so that every fail() above still had a callback to queue.
    transfer->callback = std::move(callback);
    _transfers.emplace(id, std::move(transfer));
    return id;
}

HttpClient::RequestId HttpClient::postJson(const std::string& url, const nlohmann::ordered_json& body,
                                           Callback callback, std::vector<std::string> headers) {
    if (!namesHeader(headers, "Content-Type"))
        headers.insert(headers.begin(), "Content-Type: application/json");
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = std::move(headers);
    // Invalid UTF-8 in a string is replaced with U+FFFD; the default handler would throw here.
    request.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The local variable hides the method of the same name, hence this->.
    return this->request(request, std::move(callback));
}

// Empties curl's queue of completed transfers into _finished without running callbacks, so nothing
// else changes _transfers during the loop.
void HttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the handle; keep what is needed first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        char* data = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &data);
        auto* transfer = reinterpret_cast<Transfer*>(data);
        if (!transfer) continue;

        HttpReply reply;
        // An HTTP error status still counts as success for curl: a 404 arrives here with status
        // 404 and its body.
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            reply.status = static_cast<int>(status);
            reply.body = std::move(transfer->received);
        } else {
            reply.isError = true;
            reply.failure = transfer->tooLarge ? HttpReply::Failure::TooLarge : failureOf(result);
            if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                reply.errorMessage = REPLY_TOO_LARGE;
            else if (transfer->errorBuffer[0] != '\0')
                reply.errorMessage = transfer->errorBuffer;
            else
                reply.errorMessage = curl_easy_strerror(result);
        }
        // Takes the id and callback out before drop() destroys the transfer.
        _finished.push_back({transfer->id, std::move(transfer->callback), std::move(reply)});
        drop(*transfer);
    }
}

// Erasing from the map destroys the object the reference names, so callers must not touch it
// afterwards.
void HttpClient::drop(Transfer& transfer) {
    curl_multi_remove_handle(_multi, transfer.easy);
    _transfers.erase(transfer.id);
}

void HttpClient::poll() {
    if (_multi && !_transfers.empty()) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        collectFinished();
    }
    // Requests made by these callbacks wait for the next poll, so a callback that retries at
    // once cannot keep this loop going.
    const RequestId firstLater = _nextId;
    // A copy of the pointer keeps the flag readable after the client itself is gone.
    const std::shared_ptr<bool> alive = _alive;
    while (!_finished.empty() && _finished.front().id < firstLater) {
        // Moved out and popped before the call, so the callback may cancel requests or destroy the
        // client without destroying itself while running.
        Finished done = std::move(_finished.front());
        _finished.pop_front();
        if (done.callback) ErrorGuard::guard([&] { done.callback(done.reply); });
        // After destruction even the loop condition would read freed members, so leave at once.
        if (!*alive) return;
    }
}

// Looks among running transfers, then among outcomes awaiting delivery. Called from a request's
// own callback it returns false, as that entry has already been popped.
bool HttpClient::cancel(RequestId id) {
    const auto running = _transfers.find(id);
    if (running != _transfers.end()) {
        drop(*running->second);
        return true;
    }
    const auto done =
        std::find_if(_finished.begin(), _finished.end(), [&](const Finished& f) { return f.id == id; });
    if (done == _finished.end()) return false;
    _finished.erase(done);
    return true;
}

void HttpClient::cancelAll() {
    _finished.clear();
    // Starts again from begin() each time, because drop() erases the element and its iterator.
    while (!_transfers.empty())
        drop(*_transfers.begin()->second);
}

std::size_t HttpClient::pendingCount() const {
    return _transfers.size() + _finished.size();
}

} // namespace engine
