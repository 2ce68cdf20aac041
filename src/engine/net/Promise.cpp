/*
 * Settles promises and runs what waits on them. next() reaches chain(), which attaches a reaction
 * to this promise and returns a child; settle() stores the outcome and drain() runs the reactions,
 * each of which settles its child or makes it follow another promise. Control thus passes down a
 * chain by nested calls, with no queue outside the shared state.
 */
#include "engine/net/Promise.h"

#include <deque>
#include <exception>

namespace engine {

struct Promise::Shared {
    State state = State::Pending;
    Value result; // the value or the error
    std::deque<Reaction> reactions;
    // True while drain() is on the stack for this state.
    bool draining = false;
};

Promise::Promise() : _shared(std::make_shared<Shared>()) {}

Promise Promise::resolved(Value value) {
    Promise promise;
    promise.resolve(std::move(value));
    return promise;
}

Promise Promise::rejected(Value error) {
    Promise promise;
    promise.reject(std::move(error));
    return promise;
}

void Promise::resolve(Value value) const {
    settle(State::Resolved, std::move(value));
}

void Promise::reject(Value error) const {
    settle(State::Rejected, std::move(error));
}

Promise::State Promise::state() const {
    return _shared->state;
}

const Promise::Value& Promise::value() const {
    // The functions return references, so they need a null that outlives the call.
    static const Value NONE;
    return _shared->state == State::Resolved ? _shared->result : NONE;
}

const Promise::Value& Promise::error() const {
    static const Value NONE;
    return _shared->state == State::Rejected ? _shared->result : NONE;
}

void Promise::settle(State state, Value result) const {
    if (_shared->state != State::Pending) return;
    // A handler may drop the last other copy of this promise while it runs.
    const std::shared_ptr<Shared> keep = _shared;
    // State and result are set before draining, so a handler that inspects this promise sees it
    // settled.
    keep->state = state;
    keep->result = std::move(result);
    drain(keep);
}

void Promise::attach(Reaction reaction) const {
    _shared->reactions.push_back(std::move(reaction));
    if (_shared->state != State::Pending) drain(_shared);
}

void Promise::drain(const std::shared_ptr<Shared>& shared) {
    // A handler that attaches another to this same promise must not overtake the ones
    // already waiting: the outer drain runs it in its turn.
    if (shared->draining) return;
    shared->draining = true;
    // Clears the flag even when a reaction throws; left set, it would keep later reactions from
    // ever running.
    struct Reset {
        Shared& s;
        ~Reset() { s.draining = false; }
    } reset{*shared};
    while (!shared->reactions.empty()) {
        // Taken out of the queue first, because the reaction may add to it.
        Reaction reaction = std::move(shared->reactions.front());
        shared->reactions.pop_front();
        reaction(shared->state, shared->result);
    }
}

Promise Promise::chain(Handler onSuccess, Handler onFailure) const {
    Promise child;
    // The captured child is a copy sharing its state, so it stays alive until the reaction has
    // run, even if the caller dropped it.
    attach([child, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](State state,
                                                                                       const Value& result) {
        const Handler& handler = state == State::Resolved ? onSuccess : onFailure;
        if (!handler) {
            // With no failure handler, a rejection with "x" rejects the child with "x" too, and so
            // travels on to the first handler down the chain.
            child.settle(state, result);
            return;
        }
        Result returned;
        try {
            returned = handler(result);
        } catch (const PromiseError& e) {
            // Caught ahead of its base std::exception, which would reduce the JSON value to a
            // string.
            child.reject(e.value());
            return;
        } catch (const std::exception& e) {
            child.reject(e.what());
            return;
        } catch (...) {
            child.reject("unknown error");
            return;
        }
        if (auto* value = std::get_if<Value>(&returned))
            child.resolve(std::move(*value));
        else
            child.follow(std::get<Promise>(returned));
    });
    return child;
}

// Leaves this promise pending until the other settles, then takes over its outcome. Waiting for
// itself would never end, so that case rejects.
void Promise::follow(const Promise& other) const {
    if (other._shared == _shared) {
        reject("a promise cannot wait for itself");
        return;
    }
    other.attach([self = *this](State state, const Value& result) { self.settle(state, result); });
}

} // namespace engine
