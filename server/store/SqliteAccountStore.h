#pragma once
#include "AccountStore.h"

#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The embedded store: one SQLite file, one connection behind a mutex (the HTTP server answers on
// several threads), prepared statements only.
class SqliteAccountStore : public AccountStore {
public:
    // ":memory:" for a store that lives as long as this object. Throws StoreError.
    explicit SqliteAccountStore(const std::string& path);
    ~SqliteAccountStore() override;
    SqliteAccountStore(const SqliteAccountStore&) = delete;
    SqliteAccountStore& operator=(const SqliteAccountStore&) = delete;

    std::optional<int64_t> addAccount(const std::string& email, const std::string& passwordHash) override;
    std::optional<Account> findAccount(const std::string& email) override;
    void addSession(const std::string& idHash, int64_t accountId, const std::string& platform,
                    int64_t createdAt) override;
    std::optional<int64_t> sessionAccount(const std::string& idHash, int64_t createdAfter) override;
    void removeSession(const std::string& idHash) override;
    void removeAllSessions() override;
    void putBackup(int64_t accountId, const Backup& backup) override;
    std::optional<Backup> backup(int64_t accountId) override;

private:
    class Statement;
    void exec(const char* sql);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

} // namespace server
