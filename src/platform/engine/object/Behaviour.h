// Behaviour: a component with the lifecycle callbacks of the frame (docs/ARCHITECTURE.md, "A frame" and "Objects and
// their life"), plus its own timed routines and delayed calls. Every callback is optional and runs on the main thread;
// inactive objects and disabled behaviours get no per-frame calls.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnParticleCollision(GameObject&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnDestroy() {}

    // Runs the routine at once up to its first wait; it is stopped when this object is deactivated
    // or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls the method once after `delay` seconds of game time. Pending calls survive deactivation
    // and are cancelled when this component is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            KeyOf(method), [self, method] { (self->*method)(); }, delay);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokes(KeyOf(method), true);
    }
    void CancelInvoke() { CancelInvokes({}, false); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasInvoke(KeyOf(method), true);
    }
    bool IsInvoking() const { return HasInvoke({}, false); }

    using MethodKey = std::array<unsigned char, 16>;

    // The per-frame calls a type has (FixedUpdate, Update, LateUpdate), found from its declarations: the world
    // calls each behaviour only for those. A behaviour of a type not known to the registry gets all three.
    enum Hook : uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    using HookSet = uint8_t;
    static constexpr HookSet kAllHooks = (1u << kHookCount) - 1;
    template <class T>
    static constexpr HookSet HooksOf() {
        auto has = [](bool overridden, Hook hook) { return overridden ? HookSet(1u << hook) : HookSet(0); };
        return has(!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>, kFixedUpdate) |
               has(!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>, kUpdate) |
               has(!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>, kLateUpdate);
    }
    bool HasHook(Hook hook) const { return (_hooks >> hook) & 1u; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void ScheduleInvoke(const MethodKey& key, std::function<void()> call, float delay);
    void CancelInvokes(const MethodKey& key, bool matchKey);
    bool HasInvoke(const MethodKey& key, bool matchKey) const;

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    bool _listed = false;  // enabled in an active object, so in the world's start list or its call lists
    HookSet _hooks = kAllHooks;
    int _startIndex = -1;                                // in the world's start list until Start has run
    std::array<int, kHookCount> _callIndex{-1, -1, -1};  // in the world's list of each hook after that
    int _routineCount = 0;                               // live routines, so stopping none costs nothing
    int _invokeCount = 0;                                // pending delayed calls
};

}  // namespace dd
