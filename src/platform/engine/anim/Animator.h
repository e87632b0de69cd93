// Animator: plays the states of an AnimatorController on its object: moves the tracks' properties and
// calls the events' methods on its object's components. Callbacks: OnEnable (back to the first state),
// Start (binds paths and method names once), Update (advances in game time). Owned by its object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Value.h"

namespace dd {

class AnimatorController;
class ContentContext;
struct AnimatorState;
struct AnimationEvent;
struct AnimationTrack;
struct MethodInfo;
struct TypeInfo;
class TypeRegistry;

// A named part of the animated model ("Spine"), for code that needs it (a ragdoll's impulse).
struct AnimatorBone {
    std::string name;
    Ref<Transform> bone;

    static void Describe(TypeRegistry& registry);
};

class Animator : public Behaviour {
public:
    AnimatorController* controller = nullptr;  // may be null: nothing to play
    std::vector<AnimatorBone> bones;

    // Switches to the state from its start. Asking for the state already playing changes nothing, so
    // a caller may ask every frame; the animator must be active and enabled.
    void Play(std::string_view state);
    // Seconds since the current state started over its length, on the only layer: 0 at the start,
    // 1 at the end of the first play, 2 after a looping state's second play (a finished state keeps
    // counting while it holds its last pose). 0 with no state.
    float normalizedTime() const;
    std::string_view currentStateName() const;                 // "" with no state
    Transform* GetBoneTransform(std::string_view name) const;  // null when absent or gone

    void OnEnable() override;
    void Start() override;
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    struct BoundTrack {
        const AnimationTrack* track;
        Ref<Component> target;  // the Transform, Image or RectTransform the property belongs to
    };
    struct BoundEvent {
        double time;
        Ref<Component> target;
        const TypeInfo* owner;  // declares the method; converts the component for it
        const MethodInfo* method;
        std::vector<Value> arguments;
    };
    struct StateBinding {
        std::vector<BoundTrack> tracks;
        std::vector<BoundEvent> events;
    };

    void Bind();
    void BindTrack(const AnimatorState& state, const AnimationTrack& track, StateBinding& out, ContentContext& context);
    void BindEvent(const AnimatorState& state, const AnimationEvent& event, StateBinding& out, ContentContext& context);
    void ApplyTracks(const StateBinding& binding, double time);
    void FireEvents(const StateBinding& binding, bool loop, double from, double to, bool fromIncluded);
    void Restart(int state);
    double Reached() const;  // the current state's normalised time now

    int _state = -1;                      // index into controller->states; -1: none
    double _start = 0.0;                  // game time (Time::timeAsDouble) at which the state started
    double _reached = 0.0;                // normalised time at the last update
    bool _fresh = true;                   // no update since the state started: events at time 0 are still due
    bool _ended = false;                  // a state without loop has written its last pose
    unsigned _plays = 0;                  // counts state changes, so events stop when one of them plays another state
    std::vector<StateBinding> _bindings;  // per state, made at Start
};

}  // namespace dd
