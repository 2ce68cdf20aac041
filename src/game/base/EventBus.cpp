/*
 * Delivers named events to functions and listener objects, synchronously and in registration
 * order. Registrations are kept per name in one map, and each gets an id from a counter shared by
 * all names of the bus. Listener objects are held by raw pointer plus a weak token that expires
 * with them, which is checked before a call. Each bus also enters itself in a list of live buses,
 * from which eventBus() picks the newest.
 */
#include "game/base/EventBus.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

// Live buses, newest last; any of them may go first.
std::vector<EventBus*>& liveBuses() {
    static std::vector<EventBus*> buses;
    return buses;
}

} // namespace

// The list is first used inside this constructor, so it is built before any static bus is complete
// and is destroyed after it; the destructor can still reach it at exit.
EventBus::EventBus() {
    liveBuses().push_back(this);
}

EventBus::~EventBus() {
    std::erase(liveBuses(), this);
}

EventBus& eventBus() {
    if (liveBuses().empty()) {
        // Code run without a game (a model test) still gets a bus; it registers itself as live.
        static EventBus standing;
    }
    return *liveBuses().back();
}

void EventBus::pruneDeadListeners(std::vector<Registration>& registrations) {
    // Function handlers have no listener and an empty token that always reads as expired, so the
    // pointer test is what keeps them from being erased.
    std::erase_if(registrations,
                  [](const Registration& r) { return r.listener && r.listenerAlive.expired(); });
}

EventBus::HandlerId EventBus::registerHandler(const std::string& name, Handler handler) {
    if (!handler) return 0;
    Registration registration;
    registration.id = _nextId++;
    registration.function = std::move(handler);
    _handlers[name].push_back(std::move(registration));
    // The counter has already moved on, so the id just given is one less: the first registration
    // gets 1 and leaves _nextId at 2.
    return _nextId - 1;
}

void EventBus::registerHandler(const std::string& name, Listener& listener) {
    auto& registrations = _handlers[name];
    // Pruning must come before the duplicate check: a new listener may sit at the address of a
    // destroyed one, and the stale entry would make it look registered.
    pruneDeadListeners(registrations);
    for (const auto& r : registrations)
        if (r.listener == &listener) return;
    Registration registration;
    registration.id = _nextId++;
    registration.listener = &listener;
    registration.listenerAlive = listener._alive;
    registrations.push_back(std::move(registration));
}

void EventBus::unregisterHandler(const std::string& name, HandlerId id) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return;
    std::erase_if(it->second, [id](const Registration& r) { return r.id == id; });
}

void EventBus::unregisterHandler(const std::string& name, Listener& listener) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return;
    pruneDeadListeners(it->second);
    std::erase_if(it->second, [&listener](const Registration& r) { return r.listener == &listener; });
}

void EventBus::trigger(const std::string& name, const engine::Json& data) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return;
    pruneDeadListeners(it->second);
    // Ids are copied because a handler may grow or shrink the vector, which would invalidate
    // iterators. With ids 1, 2, 3, if handler 1 removes 2 and adds 4, then 2 is no longer found
    // and 4 is not in the list, so only 3 follows.
    std::vector<HandlerId> ids;
    ids.reserve(it->second.size());
    for (const auto& r : it->second)
        ids.push_back(r.id);

    const BusEvent event{name, data};
    for (HandlerId id : ids) {
        // A handler may have changed the registrations; look each one up again.
        auto& registrations = _handlers[name];
        auto found = std::find_if(registrations.begin(), registrations.end(),
                                  [id](const Registration& r) { return r.id == id; });
        if (found == registrations.end()) continue;
        if (found->listener) {
            if (found->listenerAlive.expired()) continue;
            found->listener->onEvent(event);
        } else {
            // A copy, so a handler that unregisters itself is not destroyed while it runs.
            Handler handler = found->function;
            handler(event);
        }
    }
}

std::size_t EventBus::handlerCount(const std::string& name) const {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(),
                      [](const Registration& r) { return !r.listener || !r.listenerAlive.expired(); }));
}

bool EventBus::globalInit(std::function<void(const engine::Json& date)> onDateChanged) {
    // An empty callback is refused without setting the flag, so a later call with a real one can
    // still register.
    if (_globalInitDone || !onDateChanged) return false;
    _globalInitDone = true;
    registerHandler(NETWORK_DATE_CHANGED, [onDateChanged = std::move(onDateChanged)](const BusEvent& event) {
        onDateChanged(event.data);
    });
    return true;
}

} // namespace game
