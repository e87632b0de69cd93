// The queue of actions handed to the main thread, drained once per frame.
#include "platform/engine/base/MainThreadQueue.h"

#include <algorithm>

#include "platform/engine/base/Time.h"

namespace dd {

void MainThreadQueue::Add(double due, std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _pending.push_back({due, _nextSeq++, std::move(action)});
}

void MainThreadQueue::Post(std::function<void()> action) { Add(-1.0, std::move(action)); }

void MainThreadQueue::PostAfter(double seconds, std::function<void()> action) {
    Add(Time::realtimeSinceStartupAsDouble + std::max(0.0, seconds), std::move(action));
}

void MainThreadQueue::Drain() {
    // A tiny margin, so a delay that is a whole number of frames is not one frame late by rounding.
    const double now = Time::realtimeSinceStartupAsDouble + 1e-9;
    _clock.store(Time::realtimeSinceStartupAsDouble, std::memory_order_relaxed);
    {
        std::lock_guard lock(_mutex);
        if (_pending.empty()) return;
        auto due =
            std::stable_partition(_pending.begin(), _pending.end(), [now](const Entry& e) { return e.due > now; });
        std::move(due, _pending.end(), std::back_inserter(_batch));
        _pending.erase(due, _pending.end());
    }
    std::sort(_batch.begin(), _batch.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Actions may post more; those land in _pending and wait, so the batch is stable while it runs.
    for (size_t i = 0; i < _batch.size(); ++i) _batch[i].action();
    _batch.clear();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(_mutex);
    _pending.clear();
    _clock.store(0.0, std::memory_order_relaxed);
}

}  // namespace dd
