#pragma once
#include <string>

#include "engine/net/Promise.h"
#include "engine/system/Json.h"
#include "game/online/BackendClient.h"

namespace game {

// Each server operation as a promise: rejected with the answer ({error, status?}) when it holds an
// error, resolved with its result otherwise.
class BackendService {
public:
    // Once; a second call keeps the first settings.
    void init(BackendClient::Settings settings = BackendClient::Settings::game());
    engine::Promise executeRequest(const std::string& operation,
                                   const engine::Json& params = engine::Json::object());

    BackendClient client;

private:
    bool _initialised = false;
};

} // namespace game
