// The worker thread and its one-job hand-over.
#include "platform/sdk/SdkWorker.h"

#include <cassert>

namespace dd {

SdkWorker::SdkWorker() : _thread([this] { Loop(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void SdkWorker::Run(std::function<void()> job) {
    assert(!IsWorkerThread() && "a worker job cannot wait for another job on the same worker");
    std::unique_lock lock(_mutex);
    _job = std::move(job);
    _done = false;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _done; });
}

void SdkWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stop || _job; });
        if (_stop) return;
        std::function<void()> job = std::move(_job);
        _job = nullptr;
        lock.unlock();
        job();
        lock.lock();
        _done = true;
        _changed.notify_all();
    }
}

}  // namespace dd
