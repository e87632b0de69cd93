// EventHook: an ordered list of calls configured in content (target object, component type or the object
// itself, method, optional argument), plus listeners added by code. Invoke runs the calls, then the listeners.
// Names are bound to methods when the hook is read, never when it fires.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/reflect/Codec.h"
#include "platform/engine/reflect/TypeInfo.h"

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
    int AddListener(std::function<void()> listener);  // returns an id for RemoveListener
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

private:
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextId = 1;
};

// Reads a JSON value as an argument of the given kind; false (after an error line) when it does not fit.
bool ReadArgument(ValueKind kind, const json& j, Value& out, ContentContext& c);
json WriteArgument(const Value& v);

template <>
struct Codec<EventHook> {
    static void Read(EventHook& v, const json& j, ContentContext& c);
    static json Write(const EventHook& v);
    static void Copy(EventHook& self, const EventHook& original, const Remap& remap);
};

}  // namespace dd
