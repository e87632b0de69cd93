// SdkWorker: a thread of an outside-service stand-in on which it raises its notifications, as services
// that call back from their own threads do. Run hands a job over and waits until it has run, so the
// game's frames stay reproducible while the handlers really run off the main thread. Owned by its stand-in.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace dd {

class SdkWorker {
public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Runs `job` on the worker thread and returns once it has finished.
    void Run(std::function<void()> job);
    bool IsWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::function<void()> _job;  // the job waiting or running; empty when idle
    bool _done = false;
    bool _stop = false;
    std::thread _thread;  // last: starts once the members above exist
};

}  // namespace dd
