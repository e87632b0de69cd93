// Reading and writing animator states, tracks and events, with one error line per bad item.
#include "platform/engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

// How many numbers a key of the property holds (0: a true/false value).
int ValueSize(AnimatedProperty property) {
    // ReadKey and WriteKey both take a key's shape from here, so a new property needs its size in
    // this switch to be read and written alike.
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale:
            return 3;
        case AnimatedProperty::AnchoredPosition:
            return 2;
        case AnimatedProperty::Alpha:
            return 1;
        case AnimatedProperty::Active:
            return 0;
    }
    return 1;
}

bool ReadTime(double& time, const json& j, ContentContext& c) {
    // The type is tested first, because asking a JSON string or object for a double would throw.
    // Both 0 and 1 are allowed.
    if (!j.is_number() || j.get<double>() < 0.0 || j.get<double>() > 1.0) {
        c.Error("expected a normalised time 0..1");
        return false;
    }
    // Puts authored times on the same grid as the playing time, so the animator can compare them
    // exactly.
    time = QuantiseTime(j.get<double>());
    return true;
}

bool ReadKey(AnimationKey& key, AnimatedProperty property, const json& j, ContentContext& c) {
    if (!j.is_array() || j.size() != 2) {
        c.Error("expected a key [time, value]");
        return false;
    }
    if (!ReadTime(key.time, j[0], c)) return false;
    ContentContext::Segment at(c, 1);
    const int size = ValueSize(property);
    if (size == 0) {
        bool on = false;
        // Success is judged by whether the error count rose during the read; the same pattern is
        // used for single numbers below.
        const int before = c.errors;
        Codec<bool>::Read(on, j[1], c);
        // A switch is stored as 1 or 0 in x, and both the animator and WriteKey read it back with
        // a threshold of 0.5.
        key.value.x = on ? 1.0f : 0.0f;
        return c.errors == before;
    }
    if (size == 1) {
        const int before = c.errors;
        Codec<float>::Read(key.value.x, j[1], c);
        return c.errors == before;
    }
    // Two or three numbers go straight into the vector from x onwards, so an anchored position
    // fills x and y.
    return ReadNumbers(&key.value.x, size, j[1], c);
}

// Gives back the shape ReadKey expects: [0.5, true] for active, [0.5, 0.25] for alpha and [0.5,
// [1, 2, 3]] for a position.
json WriteKey(const AnimationKey& key, AnimatedProperty property) {
    const int size = ValueSize(property);
    json value = json::array();
    if (size == 0) value = key.value.x > 0.5f;
    else if (size == 1) value = key.value.x;
    else
        for (int i = 0; i < size; ++i) value.push_back(key.value[i]);
    return json::array({key.time, value});
}

// One state; false when it cannot be played (no name or no positive length).
bool ReadState(AnimatorState& v, const json& j, ContentContext& c) {
    if (!j.is_object()) {
        c.Error("expected a state {name, length, loop, tracks, events}");
        return false;
    }
    // Problems with single keys are reported but do not reject the state; only a missing name or a
    // bad length does that at the end.
    for (auto& [key, value] : j.items()) {
        ContentContext::Segment at(c, key);
        if (key == "name") Codec<std::string>::Read(v.name, value, c);
        else if (key == "length") Codec<float>::Read(v.length, value, c);
        else if (key == "loop") Codec<bool>::Read(v.loop, value, c);
        else if (key == "tracks") Codec<std::vector<AnimationTrack>>::Read(v.tracks, value, c);
        else if (key == "events") Codec<std::vector<AnimationEvent>>::Read(v.events, value, c);
        else c.Error("unknown key \"" + key + "\" of a state");
    }
    if (v.name.empty()) c.Error("a state needs a \"name\"");
    // Written as a negated comparison so that a NaN length fails too. The animator divides by this
    // length.
    if (!(v.length > 0.0f)) c.Error("the \"length\" of a state must be positive");
    // Events crossed in the same frame fire in time order.
    std::stable_sort(v.events.begin(), v.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return !v.name.empty() && v.length > 0.0f;
}

json WriteState(const AnimatorState& v) {
    json out = {{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
    Codec<std::vector<AnimationTrack>>::Write(v.tracks, out["tracks"]);
    Codec<std::vector<AnimationEvent>>::Write(v.events, out["events"]);
    return out;
}

}  // namespace

// Rounds to six decimals: 0.4999999999 becomes 0.5 and a third becomes 0.333333. Authored and
// playing times must both pass through here, or an event meant for exactly 0.5 could be seen a
// frame late.
double QuantiseTime(double normalised) { return std::round(normalised * 1e6) / 1e6; }

void AnimatorController::Describe(TypeRegistry& registry) {
    registry.Record<AnimatorController>("AnimatorController").Field("states", &AnimatorController::states);
}

void Codec<std::vector<AnimatorState>>::Read(std::vector<AnimatorState>& v, const json& j, ContentContext& c) {
    if (!j.is_array()) {
        c.Error("expected a list of states");
        return;
    }
    // Reached only for a list, so a value of the wrong kind leaves the earlier states as they
    // were.
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        ContentContext::Segment at(c, i);
        AnimatorState state;
        // A rejected state is left out and later ones move up, so an index here can differ from
        // the one in the file. The animator starts with the first state that was kept.
        if (ReadState(state, j[i], c)) v.push_back(std::move(state));
    }
}

void Codec<std::vector<AnimatorState>>::Write(const std::vector<AnimatorState>& v, json& out) {
    out = json::array();
    for (const AnimatorState& state : v) out.push_back(WriteState(state));
}

void Codec<AnimationTrack>::Read(AnimationTrack& v, const json& j, ContentContext& c) {
    if (!j.is_object() || !j.contains("property") || !j.contains("keys")) {
        c.Error("expected a track {path, property, keys}");
        return;
    }
    // The count is taken before path and property are read, so that a failure in either stops the
    // track before its keys are read against the wrong property.
    const int before = c.errors;
    for (auto& [key, value] : j.items()) {
        ContentContext::Segment at(c, key);
        if (key == "path") Codec<std::string>::Read(v.path, value, c);
        else if (key == "property") Codec<AnimatedProperty>::Read(v.property, value, c);
        else if (key != "keys") c.Error("unknown key \"" + key + "\" of a track");
    }
    if (c.errors != before) return;
    // Keys last: their shape depends on the property.
    ContentContext::Segment at(c, "keys");
    const json& keys = j["keys"];
    if (!keys.is_array() || keys.empty()) {
        c.Error("expected a list of keys [time, value]");
        return;
    }
    v.keys.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        ContentContext::Segment item(c, i);
        AnimationKey key;
        if (!ReadKey(key, v.property, keys[i], c)) continue;
        // Compared with the last key that was kept: for times 0, 0.6, 0.4 the third is reported
        // and dropped. Equal times are allowed and make a jump. The animator's binary search needs
        // this order.
        if (!v.keys.empty() && key.time < v.keys.back().time) c.Error("key times must not decrease");
        else v.keys.push_back(key);
    }
}

void Codec<AnimationTrack>::Write(const AnimationTrack& v, json& out) {
    json keys = json::array();
    for (const AnimationKey& key : v.keys) keys.push_back(WriteKey(key, v.property));
    out = {{"path", v.path}, {"keys", keys}};
    Codec<AnimatedProperty>::Write(v.property, out["property"]);
}

// The argument is kept as raw JSON, since the types of the method's parameters are known only when
// an animator binds the event to a component.
void Codec<AnimationEvent>::Read(AnimationEvent& v, const json& j, ContentContext& c) {
    if (!j.is_object() || !j.contains("time") || !j.contains("method")) {
        c.Error("expected an event {time, method, argument}");
        return;
    }
    for (auto& [key, value] : j.items()) {
        ContentContext::Segment at(c, key);
        if (key == "time") ReadTime(v.time, value, c);
        else if (key == "method") Codec<std::string>::Read(v.method, value, c);
        else if (key == "argument") v.argument = value;
        else c.Error("unknown key \"" + key + "\" of an event");
    }
}

void Codec<AnimationEvent>::Write(const AnimationEvent& v, json& out) {
    out = {{"time", v.time}, {"method", v.method}};
    // A null argument means none, so the key is left out and reading the result gives the same
    // event.
    if (!v.argument.is_null()) out["argument"] = v.argument;
}

}  // namespace dd
