// The shared slot list of a signal and the handles on its connections.
#include "platform/engine/base/Signal.h"

namespace dd {
namespace signal_detail {

// Slot lists are copied on write: adding or removing builds a new list under the mutex and swaps
// the pointer, so an emission keeps walking the list it fetched. Because that older list still
// holds removed slots, disconnecting also clears the slot's connected flag, which Emit tests
// before each call.
void Slots::Add(std::shared_ptr<SlotBase> slot) {
    std::lock_guard lock(_mutex);
    auto list = std::make_shared<List>(*_list);
    list->push_back(std::move(slot));
    _list = std::move(list);
}

void Slots::Remove(const SlotBase& slot) {
    std::lock_guard lock(_mutex);
    auto list = std::make_shared<List>(*_list);
    std::erase_if(*list, [&slot](const std::shared_ptr<SlotBase>& entry) { return entry.get() == &slot; });
    _list = std::move(list);
}

void Slots::Clear() {
    std::lock_guard lock(_mutex);
    // Emissions already under way hold the old list, so swapping it alone would not stop their
    // remaining calls.
    for (const auto& slot : *_list) slot->connected = false;
    _list = std::make_shared<const List>();
}

std::shared_ptr<const Slots::List> Slots::Current() const {
    std::lock_guard lock(_mutex);
    return _list;
}

}  // namespace signal_detail

void Connection::Disconnect() {
    // Both links are weak: a second Disconnect, or one after the signal has died, finds nothing to
    // lock and does no harm.
    if (const auto slot = _slot.lock()) {
        slot->connected = false;
        if (const auto slots = _slots.lock()) slots->Remove(*slot);
    }
    _slot.reset();
    _slots.reset();
}

bool Connection::Connected() const {
    const auto slot = _slot.lock();
    return slot && slot->connected;
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
        _connection.Disconnect();
        // The source is left empty, so its destructor cannot end the connection that was just
        // taken over.
        _connection = std::exchange(other._connection, {});
    }
    return *this;
}

}  // namespace dd
