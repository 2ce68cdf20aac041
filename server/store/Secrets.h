#pragma once
#include <string>

namespace server {

// Passwords and session ids, through libsodium. Each throws StoreError when libsodium cannot work
// (it did not start, or no memory for a hash).
struct Secrets {
    // Argon2id with the interactive limits.
    static std::string hashPassword(const std::string& password);
    static bool checkPassword(const std::string& hash, const std::string& password);
    // 128 random bits as hex: what the client holds.
    static std::string newSessionId();
    // What the store keeps of a session id. The id is random, so a fast hash is enough.
    static std::string sessionHash(const std::string& sessionId);
};

} // namespace server
