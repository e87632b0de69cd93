// Name look-ups along the base chain (load time only), and a field as JSON.
#include "platform/engine/object/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace dd {

// Answers look-ups by walking from a type through its base pointers, scanning each type's list in
// order, so a derived entry hides a base entry of the same name. The pointers returned lead into
// those lists and hold only until the list grows.
json FieldInfo::ToJson(const void* self) const {
    json out;
    write(self, out);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) {
                // Tells the caller which type in the chain declares the field; left untouched when
                // nothing is found.
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, bool withArgument, const TypeInfo** owner) const {
    // The whole chain is searched for a fitting form first, so a base's overload that fits wins
    // over a derived one that does not.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method && !m.parameters.empty() == withArgument) {
                if (owner) *owner = t;
                return &m;
            }
    return FindMethod(method, owner);
}

std::string MethodInfo::ParametersText() const {
    std::string text;
    // The separator is added only once there is text, giving "float, float" for two floats.
    for (const Parameter& p : parameters) text += (text.empty() ? "" : ", ") + std::string(KindName(p.kind));
    return text;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names, and a type counts as itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Vector3:
            return "vector";
        case ValueKind::Object:
            return "object";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace dd
