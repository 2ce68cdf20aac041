/*
 * Keeps accounts, sessions and backups in a SQLite database over a single connection. A typical
 * operation takes the mutex, prepares a Statement, binds its values, steps it and copies out the
 * columns it returns. A broken constraint is handed back as a flag for the caller to judge, while
 * other SQLite errors become a StoreError. The constructor opens the file and creates the tables
 * before the object can be used.
 */
#include "SqliteAccountStore.h"

#include <sqlite3.h>

namespace server {

namespace {
// This runs on each open: SQLite keeps foreign_keys per connection, and the tables are only made
// when absent. NOCASE makes e-mails that differ only in the case of ASCII letters count as the
// same account, both for UNIQUE and for lookups.
constexpr const char* SCHEMA = R"(
PRAGMA foreign_keys = ON;
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    id_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS backups (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    game_data TEXT NOT NULL,
    save_version INTEGER NOT NULL,
    game_version TEXT NOT NULL,
    last_save_time INTEGER NOT NULL
);
)";
} // namespace

// One prepared statement, finalised on every path out.
class SqliteAccountStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        // The destructor does not run when the constructor throws; nothing leaks, as SQLite leaves
        // the statement null when preparing fails.
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const std::string& text) {
        // Parameters count from 1, so the counter goes up before use, and calls must follow the
        // order of the question marks. SQLITE_TRANSIENT has SQLite copy the text, so a temporary
        // may be passed.
        check(
            sqlite3_bind_text(_stmt, ++_bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int64_t number) {
        check(sqlite3_bind_int64(_stmt, ++_bound, number));
        return *this;
    }
    // True while a row is there; false once done. A constraint broken is reported by the return of
    // step's caller through constraintBroken().
    bool step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        if (rc == SQLITE_CONSTRAINT) {
            // False also means done, so callers that insert have to ask constraintBroken()
            // afterwards.
            _constraintBroken = true;
            return false;
        }
        fail();
    }
    bool constraintBroken() const { return _constraintBroken; }
    int64_t number(int column) { return sqlite3_column_int64(_stmt, column); }
    std::string text(int column) {
        // The text is fetched before its length, since sqlite3_column_text() may convert the value
        // and change the byte count. A NULL column reads as empty.
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                     : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() { throw StoreError(std::string("store: ") + sqlite3_errmsg(_db)); }

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _bound = 0;
    bool _constraintBroken = false;
};

SqliteAccountStore::SqliteAccountStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails: it holds the message, which is
        // copied before the close, and it must still be closed.
        const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw StoreError("store: cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(_db, 2000);
    try {
        exec(SCHEMA);
    } catch (...) {
        // The destructor will not run for a constructor that throws, so the connection is closed
        // here.
        sqlite3_close(_db);
        throw;
    }
}

SqliteAccountStore::~SqliteAccountStore() {
    sqlite3_close(_db);
}

void SqliteAccountStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        throw StoreError("store: " + why);
    }
}

std::optional<int64_t> SqliteAccountStore::addAccount(const std::string& email,
                                                      const std::string& passwordHash) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "INSERT INTO accounts (email, password_hash) VALUES (?, ?)");
    s.bind(email).bind(passwordHash).step();
    if (s.constraintBroken()) return std::nullopt;
    // The row id belongs to the connection, so the mutex must be held from the insert up to here;
    // otherwise another thread's insert could change it.
    return sqlite3_last_insert_rowid(_db);
}

std::optional<Account> SqliteAccountStore::findAccount(const std::string& email) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "SELECT id, password_hash FROM accounts WHERE email = ?");
    if (!s.bind(email).step()) return std::nullopt;
    return Account{s.number(0), s.text(1)};
}

void SqliteAccountStore::addSession(const std::string& idHash, int64_t accountId, const std::string& platform,
                                    int64_t createdAt) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "INSERT INTO sessions (id_hash, account_id, platform, created_at) VALUES (?, ?, ?, ?)");
    s.bind(idHash).bind(accountId).bind(platform).bind(createdAt).step();
    // An id hash already present or an account that does not exist ends here.
    if (s.constraintBroken()) throw StoreError("store: session not added");
}

std::optional<int64_t> SqliteAccountStore::sessionAccount(const std::string& idHash, int64_t createdAfter) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "SELECT account_id FROM sessions WHERE id_hash = ? AND created_at >= ?");
    if (!s.bind(idHash).bind(createdAfter).step()) return std::nullopt;
    return s.number(0);
}

void SqliteAccountStore::removeSession(const std::string& idHash) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "DELETE FROM sessions WHERE id_hash = ?");
    s.bind(idHash).step();
}

void SqliteAccountStore::removeAllSessions() {
    std::lock_guard lock(_mutex);
    exec("DELETE FROM sessions");
}

void SqliteAccountStore::putBackup(int64_t accountId, const Backup& backup) {
    std::lock_guard lock(_mutex);
    // One row per account: a first save inserts, a later one overwrites the columns of the same
    // row, so the earlier backup is gone.
    Statement s(
        _db, "INSERT INTO backups (account_id, game_data, save_version, game_version, last_save_time) "
             "VALUES (?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET game_data = excluded.game_data, "
             "save_version = excluded.save_version, game_version = excluded.game_version, "
             "last_save_time = excluded.last_save_time");
    s.bind(accountId).bind(backup.gameData).bind(backup.saveVersion).bind(backup.gameVersion);
    s.bind(backup.lastSaveTime).step();
    if (s.constraintBroken()) throw StoreError("store: backup not kept");
}

std::optional<Backup> SqliteAccountStore::backup(int64_t accountId) {
    std::lock_guard lock(_mutex);
    Statement s(
        _db,
        "SELECT game_data, save_version, game_version, last_save_time FROM backups WHERE account_id = ?");
    if (!s.bind(accountId).step()) return std::nullopt;
    return Backup{s.text(0), s.number(1), s.text(2), s.number(3)};
}

} // namespace server
