// EventHook: an ordered list of calls configured in content (target object, component type or the object
// itself, method, optional argument), plus listeners added by code. Invoke runs the calls, then the listeners
// (with the Signal rules: one removed meanwhile is skipped, one added meanwhile waits for the next Invoke).
// Names are bound to methods, and arguments read, when the hook is read, never when it fires.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {

struct HookCall {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;         // the component type, or the GameObject type
    const TypeInfo* methodOwner = nullptr;  // where the method is declared (type or a base)
    const MethodInfo* method = nullptr;
    std::vector<Value> arguments;  // one per parameter of the method
};

class EventHook {
public:
    std::vector<HookCall> calls;

    void Invoke() const;
    Connection AddListener(std::function<void()> listener) { return _listeners.Connect(std::move(listener)); }
    void RemoveAllListeners() { _listeners.DisconnectAll(); }
    int ListenerCount() const { return _listeners.Count(); }

private:
    Signal<> _listeners;
};

// What a call of `method` must pass: "no argument", "an argument of type int", "a list of 2 arguments (float, float)".
std::string ArgumentsNeeded(const MethodInfo& method);
// Reads the arguments of a call of `method` that passes some (the caller has checked that it should): the value for
// one parameter, a list of one value per parameter for several. False (after an error line) when they do not fit,
// including an object without the component a parameter takes.
bool ReadArguments(const MethodInfo& method, const json& j, std::vector<Value>& out, ContentContext& c);
// Writes them back in the same form; null for a method without parameters.
void WriteArguments(const MethodInfo& method, const std::vector<Value>& arguments, json& out);

template <>
struct Codec<EventHook> {
    static void Read(EventHook& v, const json& j, ContentContext& c);
    static void Write(const EventHook& v, json& out);
    static void Copy(EventHook& self, const EventHook& original, const Remap& remap);
};

}  // namespace dd
