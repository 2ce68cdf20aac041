/*
 * Tests the SQLite store without the operations above it: accounts, sessions, backups and the
 * error for an unusable file. Two tests use an in-memory database that vanishes with the store;
 * the others use a file, because they need one that outlives a connection or is broken before it
 * is opened.
 */
#include "SqliteAccountStore.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(SqliteAccountStore, EmailsAreUniqueWithoutRegardToCaseAndStoredAsData) {
    SqliteAccountStore store(":memory:");
    const auto id = store.addAccount("Ann@Example.com", "hash-a");
    ASSERT_TRUE(id);
    // The refused second call must not touch the first account: the hash found below is still
    // "hash-a".
    EXPECT_FALSE(store.addAccount("ann@example.COM", "hash-b"));
    const auto found = store.findAccount("ANN@example.com");
    ASSERT_TRUE(found);
    EXPECT_EQ(*id, found->id);
    EXPECT_EQ("hash-a", found->passwordHash);

    // Text that would break a query built by hand is only an e-mail here.
    const std::string odd = "x'); DROP TABLE accounts; --@example.com";
    ASSERT_TRUE(store.addAccount(odd, "hash-c"));
    EXPECT_TRUE(store.findAccount(odd));
    EXPECT_TRUE(store.findAccount("ann@example.com"));
    EXPECT_FALSE(store.findAccount("nobody@example.com"));
}

// The second argument of sessionAccount is the oldest creation time still accepted. A session made
// at 1000 passes for 1000 and fails for 1001. Passing 0 takes age out of the question, so those
// checks show removal alone.
TEST(SqliteAccountStore, SessionsAnswerOnlyWhileYoungEnoughAndUntilRemoved) {
    SqliteAccountStore store(":memory:");
    const int64_t account = *store.addAccount("a@example.com", "h");
    store.addSession("s1", account, "linux", 1000);
    store.addSession("s2", account, "linux", 1000);
    EXPECT_EQ(account, store.sessionAccount("s1", 1000));
    EXPECT_FALSE(store.sessionAccount("s1", 1001)); // made before the oldest time still valid
    EXPECT_FALSE(store.sessionAccount("unknown", 0));
    store.removeSession("s1");
    EXPECT_FALSE(store.sessionAccount("s1", 0));
    EXPECT_TRUE(store.sessionAccount("s2", 0));
    store.removeAllSessions();
    EXPECT_FALSE(store.sessionAccount("s2", 0));
}

TEST(SqliteAccountStore, OneBackupAnAccountThatAPutReplacesAndThatOutlivesTheConnection) {
    testsupport::TestFolder folder;
    const std::string path = folder / "cloud.db";
    int64_t account = 0;
    {
        // The inner scope closes this connection before the file is opened again, so what is read
        // later comes from disk.
        SqliteAccountStore store(path);
        account = *store.addAccount("a@example.com", "h");
        EXPECT_FALSE(store.backup(account));
        store.putBackup(account, {"{\"a\":1}", 1, "0.07", 100});
        store.putBackup(account, {"{\"a\":2}", 2, "0.08", 200});
    }
    SqliteAccountStore reopened(path);
    const auto backup = reopened.backup(account);
    ASSERT_TRUE(backup);
    EXPECT_EQ("{\"a\":2}", backup->gameData);
    EXPECT_EQ(2, backup->saveVersion);
    EXPECT_EQ("0.08", backup->gameVersion);
    EXPECT_EQ(200, backup->lastSaveTime);
    EXPECT_TRUE(reopened.findAccount("a@example.com"));
}

TEST(SqliteAccountStore, AFileThatIsNoDatabaseIsAStoreError) {
    testsupport::TestFolder folder;
    // These bytes lack the header SQLite expects, and the constructor itself has to report that.
    folder.create("cloud.db") << std::string(4096, 'x');
    EXPECT_THROW(SqliteAccountStore(folder / "cloud.db"), StoreError);
}

} // namespace
} // namespace server
