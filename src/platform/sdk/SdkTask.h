// SdkTask<T>: an asynchronous operation of an outside service, finished later by the service as cancelled,
// faulted or completed with a result. ContinueWithOnMainThread runs a continuation on the main thread
// (through the MainThreadQueue, at the drain after the operation finished). Shared by copies; any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"

namespace dd {

enum class SdkTaskStatus { Running, Canceled, Faulted, Completed };

template <class T = std::monostate>
class SdkTask {
public:
    using Continuation = std::function<void(const SdkTask&)>;

    SdkTask() : _state(std::make_shared<State>()) {}

    SdkTaskStatus Status() const {
        std::lock_guard lock(_state->mutex);
        return _state->status;
    }
    // Finished in any way (cancelled and faulted included).
    bool IsCompleted() const { return Status() != SdkTaskStatus::Running; }
    bool IsCanceled() const { return Status() == SdkTaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == SdkTaskStatus::Faulted; }
    // The result once completed; a default value otherwise.
    T Result() const {
        std::lock_guard lock(_state->mutex);
        return _state->result;
    }

    // The service's side: the first Finish wins.
    void Finish(SdkTaskStatus status, T result = T{}) {
        std::vector<Continuation> continuations;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->status != SdkTaskStatus::Running || status == SdkTaskStatus::Running) return;
            _state->status = status;
            _state->result = std::move(result);
            continuations.swap(_state->continuations);
        }
        for (auto& c : continuations) Post(std::move(c));
    }

    // Runs `continuation` with this task on the main thread once the task has finished.
    void ContinueWithOnMainThread(Continuation continuation) const {
        {
            std::lock_guard lock(_state->mutex);
            if (_state->status == SdkTaskStatus::Running) {
                _state->continuations.push_back(std::move(continuation));
                return;
            }
        }
        Post(std::move(continuation));
    }

private:
    // A waiting continuation does not hold the task: a task that never finishes must not keep itself alive.
    struct State {
        std::mutex mutex;
        SdkTaskStatus status = SdkTaskStatus::Running;
        T result{};
        std::vector<Continuation> continuations;
    };
    void Post(Continuation continuation) const {
        MainThreadQueue::Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
    }
    std::shared_ptr<State> _state;
};

}  // namespace dd
