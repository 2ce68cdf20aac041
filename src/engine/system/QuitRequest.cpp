#include "engine/system/QuitRequest.h"

#include <csignal>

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

volatile std::sig_atomic_t caught = 0;

extern "C" void onSignal(int signal) {
    caught = signal;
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

void QuitRequest::catchSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns at once, so the loop sees the signal.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitRequest::caughtSignal() {
    return caught;
}

} // namespace engine
