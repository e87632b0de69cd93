// Input: the keys held this frame and the named axes, fed by the window's events (or by scripts in
// headless runs) and read by game and vehicle code. Keys changed since the last frame are reported by
// GetKeyDown/GetKeyUp until EndFrame. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dd {

enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Escape, Return, Count };

// The on-screen joystick's axes, addressed by content with their names "Horizontal" and "Vertical".
enum class Axis { Horizontal, Vertical, Count };

class Input {
public:
    static bool GetKey(Key key) { return _held[Index(key)]; }
    static bool GetKeyDown(Key key) { return _held[Index(key)] && !_before[Index(key)]; }
    static bool GetKeyUp(Key key) { return !_held[Index(key)] && _before[Index(key)]; }
    static void SetKey(Key key, bool held) { _held[Index(key)] = held; }

    static float GetAxis(Axis axis) { return _axes[static_cast<size_t>(axis)]; }  // -1..1
    static void SetAxis(Axis axis, float value);

    // The primary pointer (the mouse, or a finger touching an empty screen) went down in this frame.
    static bool GetPrimaryPointerDown() { return _primaryDown; }
    static void SetPrimaryPointerDown() { _primaryDown = true; }

    // Names used by scripts and content ("Left", "Space"; "Horizontal"), resolved once.
    static std::optional<Key> KeyNamed(std::string_view name);
    static std::optional<Axis> AxisNamed(std::string_view name);

    // End of frame: what is held now is what the next frame compares against.
    static void EndFrame() {
        _before = _held;
        _primaryDown = false;
    }
    static void Reset();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static inline std::array<bool, static_cast<size_t>(Key::Count)> _held{};
    static inline std::array<bool, static_cast<size_t>(Key::Count)> _before{};
    static inline std::array<float, static_cast<size_t>(Axis::Count)> _axes{};
    static inline bool _primaryDown = false;
};

}  // namespace dd
