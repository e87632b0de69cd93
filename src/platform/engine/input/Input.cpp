// Name look-ups and clamping for Input.
#include "platform/engine/input/Input.h"

#include <algorithm>

namespace dd {
namespace {

// Names from scripts and content are turned into enumerators by their position in these tables, so
// the order must match Key and Axis exactly. A name inserted in the wrong place still compiles but
// shifts the later keys.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space", "Escape", "Return"};
constexpr std::array<std::string_view, static_cast<size_t>(Axis::Count)> kAxisNames = {"Horizontal", "Vertical"};

}  // namespace

void Input::SetAxis(Axis axis, float value) { _axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f); }

// The match is exact, including case: "Space" is found, "space" gives nullopt.
std::optional<Key> Input::KeyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::optional<Axis> Input::AxisNamed(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

void Input::Reset() {
    // Held and previous keys are cleared together; clearing only the held ones would make GetKeyUp
    // report a release for each key that was down.
    _held = {};
    _before = {};
    _axes = {};
    _primaryDown = false;
}

}  // namespace dd
