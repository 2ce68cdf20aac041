#pragma once
#include <functional>

namespace engine {

// The game asks to quit; the event loop reads the flag at the end of the frame.
class QuitRequest {
public:
    using Callback = std::function<void()>;

    static void requestQuit(); // sets the flag, then calls the callback if there is one
    static bool quitRequested();
    static void clearQuit();

    // Returns the previous callback; an empty one removes it.
    static Callback setCallback(Callback callback);

    // SIGINT and SIGTERM are caught from now on: the handler only notes the signal, and the
    // event loop ends the run at its next frame. Calling it again changes nothing.
    static void catchSignals();
    // The signal caught, or 0 while none was.
    static int caughtSignal();
};

} // namespace engine
