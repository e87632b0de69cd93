// Enabling, routines and delayed calls of a behaviour, kept by the current world.
#include "platform/engine/object/Behaviour.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"

namespace dd {

// A behaviour keeps only its own flags; the current world tracks which behaviours are enabled, and
// its scheduler holds their routines and delayed calls. Those entries refer back to this object,
// so the destructor withdraws them, unless no world exists any more. OnDisable is not called from
// here.
Behaviour::~Behaviour() {
    // Normally already done by the destruction at the end of a frame; this covers objects freed directly.
    if (World* world = World::CurrentOrNull()) {
        world->Disable(*this);
        world->scheduler().StopAll(*this);
        world->scheduler().CancelInvokes(*this, nullptr);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The new value is already stored, but an inactive or destroyed object gets no callbacks and
    // no change in the world.
    if (!gameObject().activeInHierarchy() || _destroyed) return;
    World& world = World::Current();
    if (value) {
        if (!_awoken) {
            // Set before the call, so toggling enabled from inside Awake cannot run Awake a second
            // time.
            _awoken = true;
            Awake();
        }
        world.Enable(*this);
        OnEnable();
    } else {
        world.Disable(*this);
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // The caller gets an empty handle here, and the routine is dropped rather than kept until the
    // object becomes active.
    if (!gameObject().activeInHierarchy() || _destroyed) {
        Log::Write("routine: not started, \"" + gameObject().name + "\" is inactive");
        return {};
    }
    return World::Current().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    World& world = World::Current();
    // A handle to a routine owned by another behaviour is ignored.
    if (world.scheduler().OwnerOf(handle) == this) world.scheduler().Stop(handle);
}

void Behaviour::StopAllCoroutines() { World::Current().scheduler().StopAll(*this); }

void Behaviour::ScheduleInvoke(const MethodKey& key, std::function<void()> call, float delay) {
    if (_destroyed) return;
    World::Current().scheduler().Invoke(*this, key, std::move(call), delay);
}

void Behaviour::CancelInvokes(const MethodKey& key, bool matchKey) {
    // A null key stands for all delayed calls of this behaviour, so key is ignored when matchKey
    // is false.
    World::Current().scheduler().CancelInvokes(*this, matchKey ? &key : nullptr);
}

bool Behaviour::HasInvoke(const MethodKey& key, bool matchKey) const {
    return World::Current().scheduler().HasInvoke(*this, matchKey ? &key : nullptr);
}

}  // namespace dd
