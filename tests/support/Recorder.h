// Recorder: a behaviour that writes "ObjectName.Callback" into a shared log for every lifecycle
// callback, so a test can compare the exact order a frame produced. Optional actions run inside
// Start, Update and LateUpdate. Owned by its GameObject; the log is owned by the test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace dd {

// The lines recorders write. Recorders stop writing once their log is gone, so a log may be declared
// anywhere in a test, even where it dies before the world whose teardown still calls OnDisable and
// OnDestroy. A copy is a log of its own.
class CallLog : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;
    CallLog(const CallLog& other) : std::vector<std::string>(other) {}
    CallLog& operator=(const CallLog& other) {
        std::vector<std::string>::operator=(other);
        return *this;
    }
    ~CallLog() { *_alive = false; }

    std::shared_ptr<const bool> Alive() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class Recorder : public Behaviour {
public:
    explicit Recorder(CallLog& log) : _log(log), _logAlive(log.Alive()) {}

    std::function<void(Recorder&)> onStart;   // runs inside Start, after the entry is logged
    std::function<void(Recorder&)> onUpdate;  // runs inside Update, after the entry is logged
    std::function<void(Recorder&)> onLateUpdate;

    void Note(std::string_view what) {
        if (*_logAlive) _log.push_back(gameObject().name + "." + std::string(what));
    }

    void Ping() { Note("Ping"); }  // a target for delayed calls
    // Logs "Name.Routine" after each of `frames` frame waits.
    Routine Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            Note("Routine");
        }
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    CallLog& _log;
    std::shared_ptr<const bool> _logAlive;
};

// The entries of `log` that end in "." + callback, in order ("A.Update", "B.Update").
CallLog Only(const CallLog& log, std::string_view callback);

}  // namespace dd
