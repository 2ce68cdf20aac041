#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace server {

struct Account {
    int64_t id = 0;
    std::string passwordHash; // an Argon2id string, never the password
};

struct Backup {
    std::string gameData; // the save record as JSON text
    int64_t saveVersion = 0;
    std::string gameVersion;
    int64_t lastSaveTime = 0; // server clock, seconds since 1970
};

// The store failed (disk, corrupt file...): the operation answers "Server error".
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accounts, sessions and backups: the one interface the operations use, so that another database
// can stand behind them later. Sessions are kept only by a hash of their id. Every call may throw
// StoreError; implementations are safe to call from several threads.
class AccountStore {
public:
    virtual ~AccountStore() = default;

    // Nothing when the e-mail is taken (without regard to ASCII case).
    virtual std::optional<int64_t> addAccount(const std::string& email, const std::string& passwordHash) = 0;
    virtual std::optional<Account> findAccount(const std::string& email) = 0;

    virtual void addSession(const std::string& idHash, int64_t accountId, const std::string& platform,
                            int64_t createdAt) = 0;
    // The account of a session made at createdAfter or later.
    virtual std::optional<int64_t> sessionAccount(const std::string& idHash, int64_t createdAfter) = 0;
    virtual void removeSession(const std::string& idHash) = 0;
    virtual void removeAllSessions() = 0;

    // One backup an account: a put replaces it.
    virtual void putBackup(int64_t accountId, const Backup& backup) = 0;
    virtual std::optional<Backup> backup(int64_t accountId) = 0;
};

} // namespace server
