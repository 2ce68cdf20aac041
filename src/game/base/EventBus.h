#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// What a listener receives: the event's name and its payload (null when there is none).
struct BusEvent {
    std::string name;
    engine::Json data;
};

// Named application events from a producer to whoever listens, so the network date, the player's
// daily bounties and the daily board need not know each other. Delivery is synchronous: every
// handler has run when trigger returns.
//
// One bus lives for the run; whoever starts the game owns it, and while it exists it is the one
// eventBus() returns (the newest live bus wins; an earlier one comes back when it goes). A test
// makes its own.
class EventBus {
public:
    static constexpr const char* NETWORK_DATE_CHANGED = "vx.network.date.changed";
    static constexpr const char* PLAYER_DAILY_ADDED = "vx.player.daily.added";
    // The purse or the keys changed (the title bar re-reads them).
    static constexpr const char* PLAYER_GOLD_CHANGED = "vx.player.gold.changed";
    // A crafter's craft was handled, a worker's job ended: {id} of the character; its status
    // widget starts idle again.
    static constexpr const char* CRAFTER_CRAFT_DONE = "vx.crafter.craft.done";
    static constexpr const char* WORKER_WORK_DONE = "vx.worker.work.done";
    // A hero's training ended and its experience is in; data {heroID}.
    static constexpr const char* HERO_TRAINING_ENDED = "vx.hero.training.ended";
    // Units of an item came into play or left it: {why, name, units}, why one of "made", "sold",
    // "destroyed", "used"; units are added for "made" and taken for the rest. Moves between the
    // inventory, the sale slots, the heroes, the backpack, a crafter's bench and the parked rewards
    // are none of these. Nothing in the game listens; it is there for whoever keeps count.
    static constexpr const char* ITEM_COUNT_CHANGED = "vx.item.count.changed";

    using Handler = std::function<void(const BusEvent&)>;
    using HandlerId = int; // 0 is never a registration

    // The object form of a handler. A listener that is destroyed stops receiving events by itself,
    // so a screen that forgets to unregister cannot be called after it is gone.
    class Listener {
    public:
        Listener() = default;
        // A copy is a new listener, registered nowhere.
        Listener(const Listener&) : Listener() {}
        Listener& operator=(const Listener&) { return *this; }
        virtual ~Listener() = default;

        virtual void onEvent(const BusEvent& event) = 0;

    private:
        friend class EventBus;
        std::shared_ptr<int> _alive = std::make_shared<int>(0);
    };

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // From now on the handler receives every event of that name. An empty function is ignored
    // (returns 0). An object registered twice for one name is still called once.
    HandlerId registerHandler(const std::string& name, Handler handler);
    void registerHandler(const std::string& name, Listener& listener);
    void unregisterHandler(const std::string& name, HandlerId id);
    void unregisterHandler(const std::string& name, Listener& listener);

    // Calls every handler of the name, in registration order, with {name, data}. Handlers added
    // during the call wait for the next event; handlers removed during it are not called.
    void trigger(const std::string& name, const engine::Json& data = nullptr);

    std::size_t handlerCount(const std::string& name) const;

    // The game-wide date listener: hands the date record of every "vx.network.date.changed" to
    // onDateChanged (the start-up's callback, which asks the player, when there is one, to check
    // its daily bounties). Registered once: a later call, as by a reload, changes nothing.
    // Returns whether this call registered it.
    bool globalInit(std::function<void(const engine::Json& date)> onDateChanged);

private:
    struct Registration {
        HandlerId id = 0;
        Handler function;
        Listener* listener = nullptr;
        std::weak_ptr<int> listenerAlive;
    };

    void pruneDeadListeners(std::vector<Registration>& registrations);

    std::map<std::string, std::vector<Registration>> _handlers;
    HandlerId _nextId = 1;
    bool _globalInitDone = false;
};

// The current bus (the running game's, else a standing one).
EventBus& eventBus();

} // namespace game
