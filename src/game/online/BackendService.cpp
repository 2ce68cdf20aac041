/*
 * Adapts the client's callback answers to promises that callers can chain; the first init fixes
 * the settings, and a request's promise settles when the client delivers its answer.
 */
#include "game/online/BackendService.h"

namespace game {

void BackendService::init(BackendClient::Settings settings) {
    if (_initialised) return;
    _initialised = true;
    client.init(std::move(settings));
}

engine::Promise BackendService::executeRequest(const std::string& operation, const engine::Json& params) {
    engine::Promise promise;
    client.call(operation, params, [promise](const engine::Json& answer) {
        if (answer.contains("error"))
            promise.reject(answer);
        else
            promise.resolve(answer.contains("result") ? answer["result"] : engine::Json());
    });
    return promise;
}

} // namespace game
