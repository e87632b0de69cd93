// ScriptRunner: plays a text script of timed commands against the running game, as a player and a tester
// would (docs/ARCHITECTURE.md, "A frame"): wait, frames, press, hold, tap, axis, key, screenshot, sdk, call, set,
// print, watch, quit. A command a line, "#" starts a comment; answers go out a line each, bad lines "error: ...".
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/ContentContext.h"

namespace dd {

class Component;
class GameObject;
class TypeRegistry;
class World;
struct TypeInfo;

class ScriptRunner {
public:
    // `stepFrame` advances the game by one frame of `frameTime` seconds of (virtual) real time; it
    // returns false when the program has to stop (its time limit), which ends the script.
    ScriptRunner(World& world, const TypeRegistry& registry, std::ostream& out, double frameTime,
                 std::function<bool()> stepFrame);

    // Runs the script's lines in order; false after "quit" or at the end.
    void Run(std::string_view script);
    // One line; false when it asks to quit.
    bool RunLine(std::string_view line, int lineNumber);

    int errors() const { return _errors; }

private:
    // A print query repeated every `every` frames while the script plays frames.
    struct Watch {
        long every = 1;
        std::vector<std::string> query;
    };
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;  // null: the object itself
        const TypeInfo* type = nullptr;
    };

    bool Execute(const std::vector<std::string>& words, std::string_view rest);
    bool Resolve(const std::string& text, Target& target);
    void Print(const std::vector<std::string>& words);
    void WatchCommand(std::string_view rest);
    void PrintTree(const GameObject& object, int depth);
    void Call(const std::vector<std::string>& words, std::string_view argument);
    void Set(const std::vector<std::string>& words, std::string_view value);
    bool Advance(long frames);
    long FramesFor(double seconds) const;
    // Pointer down at a window point, `frames` frames (at least one), pointer up, one more frame.
    bool Touch(glm::vec2 windowPixels, long frames);
    // The player's input commands; those that advance frames return false when the program has to stop.
    bool PressCommand(bool hold, std::string_view rest);
    bool TapCommand(std::string_view rest);
    void AxisCommand(std::string_view rest);
    bool KeyCommand(std::string_view rest);
    void Fail(const std::string& message);
    ContentContext Context() const;

    World& _world;
    const TypeRegistry& _registry;
    std::ostream& _out;
    double _frameTime;
    std::function<bool()> _stepFrame;
    int _errors = 0;
    int _line = 0;
    long _frames = 0;  // frames played so far, which the watches count
    std::vector<Watch> _watches;
    ScopedConnection _eventSink;  // prints the stand-ins' events as "event: SDK NAME {json}"
};

}  // namespace dd
