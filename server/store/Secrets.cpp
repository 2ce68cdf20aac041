/*
 * Hashes and checks passwords and makes and hashes session ids, with libsodium doing the
 * cryptography. Each method calls start() first, and raw bytes leave as hex text.
 */
#include "Secrets.h"

#include "AccountStore.h"

#include <sodium.h>

namespace server {

namespace {
// The static makes sodium_init() run once, even with several threads arriving together; a failure
// is remembered and thrown again on every later call.
void start() {
    static const int started = sodium_init();
    if (started < 0) throw StoreError("libsodium did not start");
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    // sodium_bin2hex() also writes a closing NUL: 16 bytes need a buffer of 33, and pop_back()
    // leaves 32 characters.
    std::string out(count * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, count);
    out.pop_back();
    return out;
}
} // namespace

std::string Secrets::hashPassword(const std::string& password) {
    start();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw StoreError("password hash failed");
    return out;
}

bool Secrets::checkPassword(const std::string& hash, const std::string& password) {
    start();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Secrets::newSessionId() {
    start();
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string Secrets::sessionHash(const std::string& sessionId) {
    start();
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(sessionId.data()),
                       sessionId.size(), nullptr, 0);
    return hex(digest, sizeof digest);
}

} // namespace server
