// Binding hook calls at load time and running them.
#include "platform/engine/object/EventHook.h"

#include <nlohmann/json.hpp>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Turns call descriptions from JSON into bound targets, types, methods and arguments, and runs
// them when the hook fires. Codec::Read drops a call as soon as one part cannot be bound, so the
// calls it stores have a type, an owner and a method that Invoke can use without null checks.
// Invoke looks up only what may have changed since: the target object and its component. Write
// produces the form that Read accepts, and Copy redirects object references for a cloned tree.
void EventHook::Invoke() const {
    for (size_t i = 0; i < calls.size(); ++i) {
        const HookCall& call = calls[i];
        GameObject* object = call.target.Get();
        if (!object) {
            Log::Write("hook: the target of " + call.method->name + " no longer exists");
            continue;
        }
        void* self = object;
        if (call.type->kind == TypeInfo::Kind::Component) {
            // The component is looked up at each firing, because it may have gone since loading.
            // If the object has several of the type, the first one gets the call.
            Component* component = object->GetComponent(*call.type);
            if (!component) {
                Log::Write("hook: \"" + object->name + "\" has no " + call.type->name + " for " + call.method->name);
                continue;
            }
            // The method may come from a base, and its invoker needs a pointer to the class that
            // declares it, hence the cast through methodOwner.
            self = call.methodOwner->cast(*component);
        }
        call.method->invoke(self, call.arguments);
    }
    // Listeners run even when every configured call was skipped.
    _listeners.Emit();
}

namespace {

// Success is judged by whether the error count rose. The output is filled in either way, so a
// caller must go by the return value and not by the value read.
bool ReadArgument(const Parameter& parameter, const std::string& method, const json& j, Value& out, ContentContext& c) {
    const int before = c.errors;
    switch (parameter.kind) {
        case ValueKind::None:
            out = std::monostate{};
            break;
        case ValueKind::Bool: {
            bool v = false;
            Codec<bool>::Read(v, j, c);
            out = v;
            break;
        }
        case ValueKind::Int: {
            int v = 0;
            Codec<int>::Read(v, j, c);
            out = v;
            break;
        }
        case ValueKind::Float: {
            float v = 0;
            Codec<float>::Read(v, j, c);
            out = v;
            break;
        }
        case ValueKind::String: {
            std::string v;
            Codec<std::string>::Read(v, j, c);
            out = v;
            break;
        }
        case ValueKind::Vector3: {
            glm::vec3 v(0);
            Codec<glm::vec3>::Read(v, j, c);
            out = v;
            break;
        }
        case ValueKind::Object: {
            Ref<GameObject> v;
            Codec<Ref<GameObject>>::Read(v, j, c);
            // The component is checked only when the parameter names one, the reference is set and
            // a registry is at hand. An empty reference therefore passes this test.
            if (const TypeInfo* needs =
                    parameter.component && v && c.registry ? c.registry->Find(*parameter.component) : nullptr;
                needs && !v->GetComponent(*needs))
                c.Error("\"" + v->name + "\" has no " + needs->name + " for " + method);
            out = v;
            break;
        }
    }
    return c.errors == before;
}

}  // namespace

std::string ArgumentsNeeded(const MethodInfo& method) {
    const size_t count = method.parameters.size();
    if (count == 0) return "no argument";
    if (count == 1) return "an argument of type " + method.ParametersText();
    return "a list of " + std::to_string(count) + " arguments (" + method.ParametersText() + ")";
}

bool ReadArguments(const MethodInfo& method, const json& j, std::vector<Value>& out, ContentContext& c) {
    const size_t count = method.parameters.size();
    // Sizing the list first gives every parameter a slot to read into.
    out.assign(count, Value{});
    if (count == 0) return true;
    // A single parameter takes the JSON value as it stands. A list given here goes whole to the
    // reader of that parameter's type and is not split into arguments.
    if (count == 1) return ReadArgument(method.parameters[0], method.name, j, out[0], c);
    if (!j.is_array() || j.size() != count) {
        c.Error(method.name + " takes " + ArgumentsNeeded(method));
        return false;
    }
    bool fits = true;
    for (size_t i = 0; i < count; ++i) {
        ContentContext::Segment at(c, i);
        // The read stands before the && so that it runs even after an earlier misfit. One load
        // then reports every bad argument of the call.
        fits = ReadArgument(method.parameters[i], method.name, j[i], out[i], c) && fits;
    }
    return fits;
}

namespace {

// An argument of kind None leaves the result at its initial null.
json WriteArgument(const Value& v) {
    json out;
    switch (KindOf(v)) {
        case ValueKind::None:
            break;
        case ValueKind::Bool:
            out = std::get<bool>(v);
            break;
        case ValueKind::Int:
            out = std::get<int>(v);
            break;
        case ValueKind::Float:
            out = std::get<float>(v);
            break;
        case ValueKind::String:
            out = std::get<std::string>(v);
            break;
        case ValueKind::Vector3:
            Codec<glm::vec3>::Write(std::get<glm::vec3>(v), out);
            break;
        case ValueKind::Object:
            Codec<Ref<GameObject>>::Write(std::get<Ref<GameObject>>(v), out);
            break;
    }
    return out;
}

}  // namespace

void WriteArguments(const MethodInfo& method, const std::vector<Value>& arguments, json& out) {
    // Null remains when the method has no parameters, and also when a method with one parameter
    // was not given exactly one argument.
    out = nullptr;
    if (method.parameters.size() == 1 && arguments.size() == 1) {
        out = WriteArgument(arguments[0]);
    } else if (method.parameters.size() > 1) {
        out = json::array();
        for (const Value& v : arguments) out.push_back(WriteArgument(v));
    }
}

// Anything but a list leaves the hook as it was. A list replaces the earlier calls completely, so
// an instance that sets a hook doesn't add to the calls of its prefab. A bad entry is left out and
// the others keep their order.
void Codec<EventHook>::Read(EventHook& v, const json& j, ContentContext& c) {
    if (!j.is_array()) {
        c.Error("expected a list of calls");
        return;
    }
    v.calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        ContentContext::Segment at(c, i);
        const json& entry = j[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string()) {
            c.Error("a call needs \"target\" and \"method\"");
            continue;
        }
        HookCall call;
        GameObject* target = nullptr;
        {
            // The inner block ends this segment early, so that later errors are not located under
            // "target".
            ContentContext::Segment targetAt(c, "target");
            target = ReadObjectReference(entry["target"], c);
        }
        if (!target) continue;
        call.target = target;
        // Without a "type" the method is looked up on the object itself.
        call.type = &c.registry->GameObjectType();
        if (auto type = entry.find("type"); type != entry.end()) {
            ContentContext::Segment typeAt(c, "type");
            const TypeInfo* info = type->is_string() ? c.registry->Find(type->get<std::string>()) : nullptr;
            if (!info || info->kind != TypeInfo::Kind::Component) {
                c.Error("unknown component type " + type->dump());
                continue;
            }
            if (!target->GetComponent(*info)) {
                c.Error("\"" + target->name + "\" has no " + info->name);
                continue;
            }
            call.type = info;
        }
        const std::string name = entry["method"].get<std::string>();
        const auto arg = entry.find("arg");
        // Whether an argument is present goes into the lookup along with the name.
        call.method = call.type->FindMethod(name, arg != entry.end(), &call.methodOwner);
        if (!call.method) {
            ContentContext::Segment methodAt(c, "method");
            c.Error("unknown method \"" + name + "\" of " + call.type->name);
            continue;
        }
        // True when exactly one side has arguments: a method with parameters but no "arg", or an
        // "arg" for a method that takes none.
        if ((arg == entry.end()) != call.method->parameters.empty()) {
            c.Error(name + " takes " + ArgumentsNeeded(*call.method));
            continue;
        }
        if (arg != entry.end()) {
            ContentContext::Segment argAt(c, "arg");
            if (!ReadArguments(*call.method, *arg, call.arguments, c)) continue;
        }
        v.calls.push_back(std::move(call));
    }
}

void Codec<EventHook>::Write(const EventHook& v, json& out) {
    out = json::array();
    for (const HookCall& call : v.calls) {
        json entry = json::object();
        WriteObjectReference(call.target.Get(), entry["target"]);
        entry["method"] = call.method->name;
        // The type is left out for calls on the object itself, since Read falls back to that. The
        // argument is likewise left out for methods without parameters, where Read would refuse
        // it.
        if (call.type->kind == TypeInfo::Kind::Component) entry["type"] = call.type->name;
        if (!call.method->parameters.empty()) WriteArguments(*call.method, call.arguments, entry["arg"]);
        out.push_back(std::move(entry));
    }
}

void Codec<EventHook>::Copy(EventHook& self, const EventHook& original, const Remap& remap) {
    // Type and method pointers can be shared by both hooks, because they describe types and not
    // objects. Only the target and the arguments that hold objects go through the remap.
    self.calls = original.calls;
    for (HookCall& call : self.calls) {
        call.target = remap.Map(call.target.Get());
        for (Value& argument : call.arguments)
            if (KindOf(argument) == ValueKind::Object)
                argument = Ref<GameObject>(remap.Map(std::get<Ref<GameObject>>(argument).Get()));
    }
}

}  // namespace dd
