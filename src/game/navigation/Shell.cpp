/*
 * Tracks the current shell as a chain: construction puts a shell on top and remembers the one
 * before, and resign brings that one back. The free functions reach the state of play and the
 * sounds through it.
 */
#include "game/navigation/Shell.h"

#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/runtime/Runtime.h"

namespace game {

namespace {
Shell*& currentShell() {
    static Shell* s = nullptr;
    return s;
}
} // namespace

Shell::Shell(engine::Runtime& runtime) : _runtime(runtime) {
    _previous = currentShell();
    currentShell() = this;
}

Shell::~Shell() {
    resign();
}

void Shell::resign() {
    // The check makes a repeated call harmless: after an early resign, the destructor's own call
    // finds another shell current and changes nothing.
    if (currentShell() == this) currentShell() = _previous;
}

Shell& Shell::current() {
    if (!currentShell()) throw std::logic_error("no game is running");
    return *currentShell();
}

Shell* Shell::currentPtr() {
    return currentShell();
}

// Throws when no shell is current; world.Game must be set by then.
GameObject& Game() {
    return *Shell::current().world.Game;
}
Player& player() {
    return *Shell::current().world.player;
}
World& world() {
    return Shell::current().world;
}

void playClick() {
    playSound(&Sounds::defaultClickSound);
}

void playSound(engine::SoundHandle Sounds::*which) {
    auto* shell = Shell::currentPtr();
    if (shell && shell->sounds.*which) shell->runtime().audio().play(shell->sounds.*which);
}

} // namespace game
