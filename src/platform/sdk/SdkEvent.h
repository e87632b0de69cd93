// SdkEvent<Args...>: a notification of an outside service that handlers subscribe to, as the services'
// own callback lists work: every handler added runs on each Raise, a handler added twice runs twice.
// Safe to use from any thread; a handler added or removed during a Raise counts from the next one.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace dd {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.emplace_back(_nextId, std::move(handler));
        return _nextId++;
    }
    void Remove(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    // Runs the handlers on the calling thread, in the order they were added.
    void Raise(const Args&... args) const {
        std::vector<std::pair<int, Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (auto& entry : handlers) entry.second(args...);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace dd
