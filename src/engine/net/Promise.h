#pragma once
#include "engine/net/PromiseError.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// A value that arrives later, for the backend client's replies. Copies share one state:
// pending until resolve() or reject(), then settled for good (settling again does nothing).
//
// next(onSuccess, onFailure) returns a new promise settled by whichever handler runs:
//  - no handler (nullptr or an empty function): the value or the error passes through;
//  - a handler that returns normally resolves it with what it returned (a failure handler
//    too: that is recovery); returning nothing resolves it with null;
//  - a handler that returns a Promise makes it follow that promise;
//  - a handler that throws rejects it: with the value of a PromiseError, the what() of any
//    other std::exception, or "unknown error".
// Handlers run in the order they were attached, when the promise settles, or at once when
// it already has. Everything runs on the loop's thread; nothing here is thread-safe.
class Promise {
public:
    using Value = nlohmann::ordered_json;
    using Result = std::variant<Value, Promise>;
    using Handler = std::function<Result(const Value&)>;
    enum class State { Pending, Resolved, Rejected };

    Promise(); // pending
    static Promise resolved(Value value);
    static Promise rejected(Value error);

    void resolve(Value value) const;
    void reject(Value error) const;

    template <class OnSuccess, class OnFailure = std::nullptr_t>
    Promise next(OnSuccess&& onSuccess, OnFailure&& onFailure = nullptr) const {
        return chain(toHandler(std::forward<OnSuccess>(onSuccess)),
                     toHandler(std::forward<OnFailure>(onFailure)));
    }

    State state() const;
    bool isPending() const { return state() == State::Pending; }
    bool isSettled() const { return !isPending(); }
    bool isResolved() const { return state() == State::Resolved; }
    bool isRejected() const { return state() == State::Rejected; }
    // Null unless the promise is in that state.
    const Value& value() const;
    const Value& error() const;

    // True when both are copies of one promise.
    bool operator==(const Promise& other) const { return _shared == other._shared; }

private:
    struct Shared;
    using Reaction = std::function<void(State state, const Value& result)>;

    Promise chain(Handler onSuccess, Handler onFailure) const;
    void follow(const Promise& other) const;
    void settle(State state, Value result) const;
    void attach(Reaction reaction) const;
    static void drain(const std::shared_ptr<Shared>& shared);

    // Any callable taking the value; its return (nothing, a value, a Promise) becomes a Result.
    template <class F> static Handler toHandler(F&& f) {
        using Callable = std::decay_t<F>;
        if constexpr (std::is_same_v<Callable, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_same_v<Callable, Handler>) {
            return std::forward<F>(f);
        } else {
            if constexpr (std::is_constructible_v<bool, const Callable&>)
                if (!static_cast<bool>(f)) return {};
            using Returned = std::decay_t<std::invoke_result_t<Callable&, const Value&>>;
            return [g = Callable(std::forward<F>(f))](const Value& v) mutable -> Result {
                if constexpr (std::is_void_v<Returned>) {
                    g(v);
                    return Value();
                } else if constexpr (std::is_same_v<Returned, Promise> || std::is_same_v<Returned, Result>) {
                    return g(v);
                } else {
                    return Result(std::in_place_index<0>, Value(g(v)));
                }
            };
        }
    }

    std::shared_ptr<Shared> _shared;
};

} // namespace engine
