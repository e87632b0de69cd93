// Binding hook calls at load time and running them.
#include "platform/engine/object/EventHook.h"

#include <nlohmann/json.hpp>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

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
            Component* component = object->GetComponent(*call.type);
            if (!component) {
                Log::Write("hook: \"" + object->name + "\" has no " + call.type->name + " for " + call.method->name);
                continue;
            }
            self = call.methodOwner->cast(*component);
        }
        call.method->invoke(self, call.argument);
    }
    _listeners.Emit();
}

bool ReadArgument(const MethodInfo& method, const json& j, Value& out, ContentContext& c) {
    const int before = c.errors;
    switch (method.argument) {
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
            if (const TypeInfo* needs =
                    method.component && v && c.registry ? c.registry->Find(*method.component) : nullptr;
                needs && !v->GetComponent(*needs))
                c.Error("\"" + v->name + "\" has no " + needs->name + " for " + method.name);
            out = v;
            break;
        }
    }
    return c.errors == before;
}

namespace {

// Written only for a method that takes an argument.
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
            ContentContext::Segment targetAt(c, "target");
            target = ReadObjectReference(entry["target"], c);
        }
        if (!target) continue;
        call.target = target;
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
        call.method = call.type->FindMethod(name, arg != entry.end(), &call.methodOwner);
        if (!call.method) {
            ContentContext::Segment methodAt(c, "method");
            c.Error("unknown method \"" + name + "\" of " + call.type->name);
            continue;
        }
        if ((arg == entry.end()) != (call.method->argument == ValueKind::None)) {
            c.Error(name + " takes " +
                    (call.method->argument == ValueKind::None
                         ? std::string("no argument")
                         : std::string("an argument of type ") + KindName(call.method->argument)));
            continue;
        }
        if (arg != entry.end()) {
            ContentContext::Segment argAt(c, "arg");
            if (!ReadArgument(*call.method, *arg, call.argument, c)) continue;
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
        if (call.type->kind == TypeInfo::Kind::Component) entry["type"] = call.type->name;
        if (call.method->argument != ValueKind::None) entry["arg"] = WriteArgument(call.argument);
        out.push_back(std::move(entry));
    }
}

void Codec<EventHook>::Copy(EventHook& self, const EventHook& original, const Remap& remap) {
    self.calls = original.calls;
    for (HookCall& call : self.calls) {
        call.target = remap.Map(call.target.Get());
        if (KindOf(call.argument) == ValueKind::Object)
            call.argument = Ref<GameObject>(remap.Map(std::get<Ref<GameObject>>(call.argument).Get()));
    }
}

}  // namespace dd
