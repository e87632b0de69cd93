// AnimatorController: the states an Animator can play, a data asset ("type": "AnimatorController").
// Each state has a length, a loop flag, key-framed tracks on properties of the animator's object or its
// children, and events that call a method by name; every time in it is normalised (0..1 of the length).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/object/Asset.h"
#include "platform/engine/object/Codec.h"

namespace dd {

class TypeRegistry;

enum class AnimatedProperty { Position, Rotation, Scale, Active, Alpha, AnchoredPosition };

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::array<std::string_view, 6> names{"position", "rotation", "scale",
                                                           "active",   "alpha",    "anchoredPosition"};
};

// Normalised times are kept to a millionth, the grid the animator's clock is read on, so a key or
// event at 0.3 is reached on the frame at which 0.3 of the state has passed, not one frame later.
double QuantiseTime(double normalised);

struct AnimationKey {
    double time = 0.0;      // normalised time of the state
    glm::vec3 value{0.0f};  // x for active (0/1) and alpha, x and y for anchoredPosition
};

// {"path": "Boom/Tip", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]]]}
struct AnimationTrack {
    std::string path;  // child of the animator's object ("" for the object itself)
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // ascending times, at least one
};

// {"time": 0.5, "method": "InvokeAnimationEvent", "argument": 2}
struct AnimationEvent {
    double time = 0.0;  // normalised, 0..1
    std::string method;
    nlohmann::json argument;  // null for a method without argument
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of game time, positive
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorState> states;  // the first is played whenever the animator is enabled

    static void Describe(TypeRegistry& registry);
};

// [{"name": "Close", "length": 0.5, "loop": false, "tracks": [...], "events": [...]}, ...]
// A bad track or event is left out of its state; a state without a name or a positive length is left out.
template <>
struct Codec<std::vector<AnimatorState>> : PlainCopy<std::vector<AnimatorState>> {
    static void Read(std::vector<AnimatorState>& v, const json& j, ContentContext& c);
    static void Write(const std::vector<AnimatorState>& v, json& out);
};

template <>
struct Codec<AnimationTrack> : PlainCopy<AnimationTrack> {
    static void Read(AnimationTrack& v, const json& j, ContentContext& c);
    static void Write(const AnimationTrack& v, json& out);
};

template <>
struct Codec<AnimationEvent> : PlainCopy<AnimationEvent> {
    static void Read(AnimationEvent& v, const json& j, ContentContext& c);
    static void Write(const AnimationEvent& v, json& out);
};

}  // namespace dd
