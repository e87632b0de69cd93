// EventHook: an ordered list of calls configured in content (target object, component type or the object
// itself, method, optional argument), plus listeners added by code. Invoke runs the calls, then the listeners
// (with the Signal rules: one removed meanwhile is skipped, one added meanwhile waits for the next Invoke).
// Names are bound to methods when the hook is read, never when it fires.
#pragma once

#include <functional>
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
    Value argument;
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

// Reads a JSON value as the argument of `method`; false (after an error line) when it does not fit, including an
// object without the component the method takes.
bool ReadArgument(const MethodInfo& method, const json& j, Value& out, ContentContext& c);

template <>
struct Codec<EventHook> {
    static void Read(EventHook& v, const json& j, ContentContext& c);
    static void Write(const EventHook& v, json& out);
    static void Copy(EventHook& self, const EventHook& original, const Remap& remap);
};

}  // namespace dd
