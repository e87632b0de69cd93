// Current<T>: the one T of the run that static accessors reach — the World, its PhysicsWorld, the AudioDevice,
// the Renderer, the SdkHost and the PrefsStore behind PlayerPrefs. One rule for all of them:
// - An object is current while a Current<T>::Scope over it lives. The world, physics world, audio device, renderer
//   and outside services hold their own scope for their whole life; RunServices holds the store's.
// - Scopes nest: the newest is current, and when it goes the one before it is current again. They go in reverse
//   order (asserted).
// - With none current, Get() is null and nothing is made up behind the caller's back: code that can meet a run
//   without one checks and does without; an accessor that cannot (World::Current, SdkHost's, PlayerPrefs) is for
//   code inside a run, and checked builds assert there is one (docs/ARCHITECTURE.md, "Process-wide services").
// No callbacks; main thread only.
#pragma once

#include <cassert>

namespace dd {

template <class T>
class Current {
public:
    static T* Get() { return _current; }
    // How many scopes have been opened so far: tells one period without a current T from the next.
    static unsigned Installs() { return _installs; }

    class Scope {
    public:
        explicit Scope(T& object) : _object(&object), _previous(_current) {
            _current = &object;
            ++_installs;
        }
        ~Scope() {
            assert(_current == _object && "current objects go in the reverse order of their scopes");
            _current = _previous;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* _object;
        T* _previous;
    };

private:
    static inline T* _current = nullptr;
    static inline unsigned _installs = 0;
};

}  // namespace dd
