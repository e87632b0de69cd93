// TypeInfo: what content, hooks and scripts may touch of one registered type: its name, base,
// fields (read from JSON, written back, copied for Instantiate) and methods callable with zero
// or one argument. Built once by TypeBuilder at start-up; looked up by name only at load time.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/TypeSlot.h"
#include "platform/engine/object/Value.h"

namespace dd {

class Asset;
class Component;

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const json& value, ContentContext& context)> read;
    std::function<void(const void* self, json& out)> write;  // replaces `out`
    std::function<void(void* self, const void* original, const Remap& remap)> copy;
    bool required = false;  // a reference the component cannot work without: content that leaves it empty is an error

    json ToJson(const void* self) const;  // what write gives, for scripts and checks
};

struct Parameter {
    ValueKind kind = ValueKind::None;
    // An object parameter that stands for a component of it (a VehicleControl* parameter): content must name an
    // object that has one, which is checked when the call is read. Null for any other parameter.
    const std::type_info* component = nullptr;
};

// A content-callable method: content passes no argument, one ("arg": 5), or a list with one entry per parameter
// ("arg": [20, 30]); `invoke` gets one value per parameter.
struct MethodInfo {
    std::string name;
    std::vector<Parameter> parameters;
    std::function<void(void* self, std::span<const Value> arguments)> invoke;

    std::string ParametersText() const;  // "float", "float, float"
};

struct TypeInfo {
    enum class Kind { Component, Record, GameObject };

    std::string name;
    Kind kind = Kind::Record;
    int registry = 0;  // which registry made it (each has its own number, kept when the registry moves)
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Components: make a default instance, test and convert a component to this type.
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component&)> cast;  // null when the component is not of this type
    uint8_t hooks = 0;                      // behaviours: the Behaviour::HookSet of the type's per-frame calls
    // Data assets: a default instance, and the record inside an asset of this type.
    std::function<std::unique_ptr<Asset>()> createAsset;
    std::function<void*(Asset&)> castAsset;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    const MethodInfo* FindMethod(std::string_view method, const TypeInfo** owner = nullptr) const;
    // An overloaded name ("ShowFadeMenu" and "ShowFadeMenu(1.5)"): the method that takes arguments or not, as the
    // call does; otherwise the first of that name, whose mismatch the caller reports.
    const MethodInfo* FindMethod(std::string_view method, bool withArgument, const TypeInfo** owner = nullptr) const;
    bool IsA(const TypeInfo& other) const;
};

}  // namespace dd
