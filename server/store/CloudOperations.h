#pragma once
#include "AccountStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {

// The account and backup operations, apart from HTTP: each takes its JSON parameters and gives
// {"result": ...} or {"error": text, "status": n}, with the HTTP status to send.
class CloudOperations {
public:
    static constexpr int AUTH_ERROR_STATUS = 2001;

    struct Settings {
        std::string accessKey;
        std::string scope = "Scope1";
        std::string project = "BrannockHeroes";
        int protocolVersion = 2;
        int64_t sessionTtlSeconds = 30 * 24 * 3600;
        std::size_t maxPasswordBytes = 1024;
        // The stored save as the download will carry it (a JSON string, escapes included), so a
        // download stays under the client's 1 MiB reply cap.
        std::size_t maxSaveBytes = 1000 * 1000;
    };

    struct Reply {
        int httpStatus = 200;
        nlohmann::json body;
    };

    // clock: server seconds since 1970.
    CloudOperations(AccountStore& store, Settings settings, std::function<int64_t()> clock);

    static bool isOperation(const std::string& name);
    // "Unknown client" when a header the game sends is missing or wrong; nothing when it fits.
    std::optional<Reply> refuseClient(const std::string& protocolVersion, const std::string& accessKey,
                                      const std::string& scope, const std::string& project) const;
    // Never throws: a store failure is "Server error" (HTTP 500).
    Reply call(const std::string& operation, const nlohmann::json& params);

private:
    Reply registerAccount(const nlohmann::json& params);
    Reply login(const nlohmann::json& params);
    Reply verifySession(const nlohmann::json& params);
    Reply logout(const nlohmann::json& params);
    Reply infoGet(const nlohmann::json& params);
    Reply save(const nlohmann::json& params);
    Reply get(const nlohmann::json& params);

    std::string startSession(int64_t accountId, const nlohmann::json& params);
    std::optional<int64_t> sessionAccount(const nlohmann::json& params);

    AccountStore& _store;
    Settings _settings;
    std::function<int64_t()> _clock;
    std::once_flag _decoyMade;
    std::string _decoyHash; // checked for an unknown e-mail, so it costs what a wrong password costs
};

} // namespace server
