// Signal<Args...>: the one callback list of the engine and its services (event hook listeners, scene loads,
// log and event sinks, the outside services' notifications). Emit calls the connected callbacks in the order
// they were connected. Rules while an emission runs, which a callback may rely on:
// - a callback disconnected during it (itself or another) is not called afterwards; one running finishes;
// - a callback connected during it is first called by the next emission; emissions may nest.
// Connect hands back a Connection; a ScopedConnection ends it when its holder dies, which is how a component
// that connects a callback capturing `this` stays safe after it is destroyed. Thread-safe: a disconnect from
// another thread does not wait for a call already running there. Owned by whoever emits it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dd {

namespace signal_detail {

struct SlotBase {
    virtual ~SlotBase() = default;
    std::atomic<bool> connected{true};
};

// What a signal shares with its connections: the connected slots, replaced (never changed in place) on
// each connect and disconnect, so an emission walks the list it started with while callbacks change it.
class Slots {
public:
    using List = std::vector<std::shared_ptr<SlotBase>>;

    void Add(std::shared_ptr<SlotBase> slot);
    void Remove(const SlotBase& slot);
    void Clear();
    std::shared_ptr<const List> Current() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const List> _list = std::make_shared<const List>();
};

}  // namespace signal_detail

// A handle on one connected callback; copies name the same connection. Outlives its signal safely.
class Connection {
public:
    Connection() = default;

    void Disconnect();
    bool Connected() const;

private:
    template <class...>
    friend class Signal;
    Connection(std::weak_ptr<signal_detail::Slots> slots, std::weak_ptr<signal_detail::SlotBase> slot)
        : _slots(std::move(slots)), _slot(std::move(slot)) {}

    std::weak_ptr<signal_detail::Slots> _slots;
    std::weak_ptr<signal_detail::SlotBase> _slot;
};

// Disconnects when destroyed or assigned over. Move-only.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
    ~ScopedConnection() { _connection.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() { _connection.Disconnect(); }
    bool Connected() const { return _connection.Connected(); }

private:
    Connection _connection;
};

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    // A copy starts with no connections: callbacks belong to the signal they were connected to.
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() { DisconnectAll(); }

    Connection Connect(Callback callback) {
        auto slot = std::make_shared<Slot>(std::move(callback));
        _slots->Add(slot);
        return Connection(_slots, slot);
    }
    void DisconnectAll() { _slots->Clear(); }
    int Count() const { return static_cast<int>(_slots->Current()->size()); }

    void Emit(Args... args) const {
        // The list is held for the whole emission, so a callback that disconnects itself stays alive to finish.
        const std::shared_ptr<const signal_detail::Slots::List> list = _slots->Current();
        for (const auto& slot : *list)
            if (slot->connected.load()) static_cast<const Slot&>(*slot).callback(args...);
    }

private:
    struct Slot : signal_detail::SlotBase {
        explicit Slot(Callback c) : callback(std::move(c)) {}
        Callback callback;
    };

    std::shared_ptr<signal_detail::Slots> _slots = std::make_shared<signal_detail::Slots>();
};

}  // namespace dd
