#include "engine/system/QuitRequest.h"

namespace engine {

namespace {
struct QuitState {
    bool requested = false;
    QuitRequest::Callback callback;
};

QuitState& state() {
    static QuitState s;
    return s;
}
} // namespace

void QuitRequest::requestQuit() {
    state().requested = true;
    if (state().callback) {
        // A copy, so a callback that replaces itself stays alive until it returns.
        Callback callback = state().callback;
        callback();
    }
}

bool QuitRequest::quitRequested() {
    return state().requested;
}

void QuitRequest::clearQuit() {
    state().requested = false;
}

QuitRequest::Callback QuitRequest::setCallback(Callback callback) {
    Callback previous = std::move(state().callback);
    state().callback = std::move(callback);
    return previous;
}

} // namespace engine
