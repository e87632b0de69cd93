// Playing states: binding at start, then per frame the time, the tracks and the crossed events.
#include "platform/engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {
namespace {

// Plays one controller state at a time by turning game time into a normalised time, posing the
// bound targets from it and then calling the events passed since the last update. OnEnable and
// Play both go through Restart, which resets the clock. Start resolves paths and method names into
// _bindings, and until then Update does nothing. _state indexes both controller->states and
// _bindings, so the two lists must keep the same order. The bindings point into the controller's
// tracks, whose storage must therefore stay put while they are in use.
glm::vec3 Evaluate(const AnimationTrack& track, double time) {
    const auto& keys = track.keys;
    // Finds the first key strictly later than the time. Of several keys at the same time the last
    // one becomes the left neighbour, so two keys at 0.5 make a jump there, and the division below
    // never has a zero divisor.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const AnimationKey& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const AnimationKey& a = *(next - 1);
    if (track.property == AnimatedProperty::Active) return a.value;  // switches, never blends
    // With keys 0 at time 0 and 10 at time 0.5, time 0.25 gives f = 0.5 and the value 5.
    const float f = static_cast<float>((time - a.time) / (next->time - a.time));
    return a.value + (next->value - a.value) * f;
}

}  // namespace

void AnimatorBone::Describe(TypeRegistry& registry) {
    registry.Record<AnimatorBone>("AnimatorBone").Field("name", &AnimatorBone::name).Field("bone", &AnimatorBone::bone);
}

// Play is registered as a method, so an animation event may itself change the state; FireEvents is
// written to cope with that.
void Animator::Describe(TypeRegistry& registry) {
    registry.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("bones", &Animator::bones)
        .Method("Play", &Animator::Play);
}

void Animator::Play(std::string_view state) {
    // Becoming enabled restarts the first state, so a state chosen while inactive would be lost;
    // the request is logged and refused instead.
    if (!isActiveAndEnabled()) {
        Log::Write("animator: \"" + gameObject().name + "\" is inactive, cannot play \"" + std::string(state) + "\"");
        return;
    }
    // This also holds for a state that has finished and rests on its last pose: asking for it
    // again does not replay it.
    if (_state >= 0 && controller->states[static_cast<size_t>(_state)].name == state) return;
    const int count = controller ? static_cast<int>(controller->states.size()) : 0;
    for (int i = 0; i < count; ++i)
        if (controller->states[static_cast<size_t>(i)].name == state) {
            Restart(i);
            return;
        }
    Log::Write("animator: \"" + gameObject().name + "\" has no state \"" + std::string(state) + "\"");
}

void Animator::Restart(int state) {
    _state = state;
    _start = Time::timeAsDouble;
    _reached = 0.0;
    // Lets the next update include events at exactly time 0, which the rule for later updates
    // would leave out.
    _fresh = true;
    _ended = false;
    ++_plays;
}

// The value dates from the last Update, so right after a restart it is 0 until the next one.
float Animator::normalizedTime() const { return _state >= 0 ? static_cast<float>(_reached) : 0.0f; }

std::string_view Animator::currentStateName() const {
    return _state >= 0 ? std::string_view(controller->states[static_cast<size_t>(_state)].name) : std::string_view();
}

Transform* Animator::GetBoneTransform(std::string_view name) const {
    for (const AnimatorBone& b : bones)
        if (b.name == name) return b.bone.Get();
    return nullptr;
}

// An animator without a controller or states gets -1, which Update and the getters take as nothing
// playing.
void Animator::OnEnable() { Restart(controller && !controller->states.empty() ? 0 : -1); }

void Animator::Start() { Bind(); }

double Animator::Reached() const {
    const AnimatorState& state = controller->states[static_cast<size_t>(_state)];
    // Game time is a sum of frame times and lands a hair off 0.5 or 1 after a whole number of frames;
    // on the millionth grid of the authored times it lands on them.
    return QuantiseTime((Time::timeAsDouble - _start) / state.length);
}

void Animator::Update() {
    // The controller is bound at Start; one swapped in later is not played.
    if (_state < 0 || _state >= static_cast<int>(_bindings.size())) return;
    const AnimatorState& state = controller->states[static_cast<size_t>(_state)];
    const StateBinding& binding = _bindings[static_cast<size_t>(_state)];
    const double from = _reached;
    // Not wrapped or capped: one second into a two-second state gives 0.5, five seconds give 2.5.
    const double to = Reached();
    const bool fresh = std::exchange(_fresh, false);
    // Stored before tracks and events run, because either may restart the animator, and a later
    // write would overwrite the reset value.
    _reached = to;
    if (!_ended) {
        // Set in the same update that writes the last pose. From then on the tracks are left
        // alone, so other code can move the objects without being overridden.
        _ended = !state.loop && to >= 1.0;
        // A loop keeps the fraction, so 2.25 poses at 0.25; a state without loop is capped, so a
        // long frame ending at 1.03 still poses exactly at 1.
        ApplyTracks(binding, state.loop ? to - std::floor(to) : std::min(to, 1.0));
    }
    FireEvents(binding, state.loop, from, to, fresh);
}

void Animator::ApplyTracks(const StateBinding& binding, double time) {
    for (const BoundTrack& bound : binding.tracks) {
        // Looked up on each use, because the target may have gone since binding; its track is then
        // skipped.
        Component* target = bound.target.Get();
        if (!target) continue;
        const glm::vec3 v = Evaluate(*bound.track, time);
        switch (bound.track->property) {
            case AnimatedProperty::Position:
                // The casts in this switch rely on BindTrack having chosen the component type that
                // fits the property.
                static_cast<Transform*>(target)->SetLocalPosition(v);
                break;
            case AnimatedProperty::Rotation:
                static_cast<Transform*>(target)->SetLocalEulerAngles(v);
                break;
            case AnimatedProperty::Scale:
                static_cast<Transform*>(target)->SetLocalScale(v);
                break;
            case AnimatedProperty::Active:
                target->gameObject().SetActive(v.x > 0.5f);
                break;
            case AnimatedProperty::Alpha:
                static_cast<Graphic*>(target)->color.a = v.x;
                break;
            case AnimatedProperty::AnchoredPosition:
                static_cast<RectTransform*>(target)->anchoredPosition = glm::vec2(v.x, v.y);
                break;
        }
    }
}

void Animator::FireEvents(const StateBinding& binding, bool loop, double from, double to, bool fromIncluded) {
    if (binding.events.empty()) return;
    // Restart raises the counter, so a difference later in the loop means that an event changed or
    // restarted the state.
    const unsigned plays = _plays;
    // A loop crosses each event once per play: event time t of play k sits at k + t.
    const double firstPlay = loop ? std::floor(from) : 0.0;
    // Going from 0.9 to 1.2 in a loop checks plays 0 and 1: an event at 0.95 fires from play 0 and
    // one at 0.1 from play 1, at 1.1.
    const double lastPlay = loop ? std::floor(to) : 0.0;
    for (double k = firstPlay; k <= lastPlay; k += 1.0)
        for (const BoundEvent& event : binding.events) {
            const double at = QuantiseTime(k + event.time);
            // The span excludes its start and includes its end, so an event landing exactly on an
            // update's time fires in that update and not again in the next. Only a fresh state
            // includes the start.
            if (at > to || at < from || (at == from && !fromIncluded)) continue;
            // Playing another state, or switching this animator off (an event or an active track on its
            // own object), ends the old state's events.
            if (_plays != plays || !isActiveAndEnabled()) return;
            if (Component* target = event.target.Get())
                event.method->invoke(event.owner->cast(*target), event.arguments);
        }
}

void Animator::Bind() {
    _bindings.clear();
    if (!controller) return;
    // Problems are the content's: one line each, naming the controller file and the state.
    ContentContext context;
    context.file = controller->path + ".json";
    context.root = &gameObject();  // object arguments are paths from the animator's object
    context.registry = Resources::Registry();
    context.SetLocation("/states");
    // Sized up front with one entry per state, even for a state whose items all fail to bind, so
    // that _state can index it directly.
    _bindings.resize(controller->states.size());
    for (size_t i = 0; i < controller->states.size(); ++i) {
        const AnimatorState& state = controller->states[i];
        for (const AnimationTrack& track : state.tracks) BindTrack(state, track, _bindings[i], context);
        for (const AnimationEvent& event : state.events) BindEvent(state, event, _bindings[i], context);
    }
}

void Animator::BindTrack(const AnimatorState& state, const AnimationTrack& track, StateBinding& out,
                         ContentContext& context) {
    auto problem = [&](const std::string& what) {
        context.Error("state \"" + state.name + "\" on \"" + gameObject().name + "\": " + what + ", track skipped");
    };
    // An empty path means the animator's own object.
    Transform* object = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!object) return problem("no child \"" + track.path + "\"");
    // Position, rotation, scale and active tracks keep the Transform as target; the other two need
    // a component of their own on the same object.
    Component* target = object;
    if (track.property == AnimatedProperty::Alpha) target = object->GetComponent<Graphic>();
    if (track.property == AnimatedProperty::AnchoredPosition) target = object->GetComponent<RectTransform>();
    if (!target) {
        const char* needs = track.property == AnimatedProperty::Alpha ? "Image or Text" : "RectTransform";
        return problem("\"" + object->gameObject().name + "\" has no " + needs);
    }
    out.tracks.push_back({&track, target});
}

void Animator::BindEvent(const AnimatorState& state, const AnimationEvent& event, StateBinding& out,
                         ContentContext& context) {
    auto problem = [&](const std::string& what) {
        context.Error("state \"" + state.name + "\" on \"" + gameObject().name + "\": " + what + ", event skipped");
    };
    // The first component of the object whose type offers the method, as content calls go.
    for (const auto& component : gameObject().Components()) {
        const TypeInfo* owner = nullptr;
        const MethodInfo* method = component->Type()
                                       ? component->Type()->FindMethod(event.method, !event.argument.is_null(), &owner)
                                       : nullptr;
        // The search ends at the first component offering the method. If the argument then does
        // not fit, the event is dropped and later components are not tried.
        if (!method) continue;
        std::vector<Value> arguments;
        const size_t count = method->parameters.size();
        if (count == 0) {
            if (!event.argument.is_null()) return problem(event.method + " takes no argument");
        } else if (event.argument.is_null()) {
            return problem(event.method + " needs " +
                           (count == 1 ? "an argument" : std::to_string(count) + " arguments") + " (" +
                           method->ParametersText() + ")");
        } else if (!ReadArguments(*method, event.argument, arguments, context)) {
            return;
        }
        // The arguments are converted once here, so firing the event needs no JSON reading.
        out.events.push_back({event.time, component.get(), owner, method, std::move(arguments)});
        return;
    }
    problem("no component has a method \"" + event.method + "\"");
}

}  // namespace dd
