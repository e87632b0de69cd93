// TypeRegistry: every type that content can name, registered once at start-up by each folder's
// Register…Types function. Component types get a factory; records and data assets get their fields.
// TypeBuilder turns member pointers into the field readers and method callers of TypeInfo.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Codec.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {

// Converts a hook or script argument to a method's parameter type.
template <class A>
struct ArgumentOf;
template <>
struct ArgumentOf<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool Get(const Value& v) { return std::get<bool>(v); }
};
template <>
struct ArgumentOf<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static int Get(const Value& v) { return std::get<int>(v); }
};
template <>
struct ArgumentOf<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static float Get(const Value& v) { return std::get<float>(v); }
};
template <>
struct ArgumentOf<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static const std::string& Get(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct ArgumentOf<std::string_view> {
    static constexpr ValueKind kind = ValueKind::String;
    static std::string_view Get(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct ArgumentOf<glm::vec3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static glm::vec3 Get(const Value& v) { return std::get<glm::vec3>(v); }
};
template <>
struct ArgumentOf<GameObject*> {
    static constexpr ValueKind kind = ValueKind::Object;
    static GameObject* Get(const Value& v) { return std::get<Ref<GameObject>>(v).Get(); }
};
// A component parameter receives the first component of that type on the object (or null); content names the
// object, and a call read from content is refused when that object has no such component.
template <class T>
requires std::is_base_of_v<Component, T>
struct ArgumentOf<T*> {
    static constexpr ValueKind kind = ValueKind::Object;
    static const std::type_info* Component() { return &typeid(T); }
    static T* Get(const Value& v) {
        GameObject* o = std::get<Ref<GameObject>>(v).Get();
        return o ? o->GetComponent<T>() : nullptr;
    }
};

template <class A>
Parameter ParameterOf() {
    if constexpr (requires { ArgumentOf<A>::Component(); }) return {ArgumentOf<A>::kind, ArgumentOf<A>::Component()};
    else return {ArgumentOf<A>::kind, nullptr};
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        _info.fields.push_back(FieldInfo{
            std::move(name),
            [member](void* self, const json& j, ContentContext& c) {
                Codec<M>::Read(static_cast<T*>(self)->*member, j, c);
            },
            [member](const void* self, json& out) { Codec<M>::Write(static_cast<const T*>(self)->*member, out); },
            [member](void* self, const void* original, const Remap& remap) {
                Codec<M>::Copy(static_cast<T*>(self)->*member, static_cast<const T*>(original)->*member, remap);
            }});
        return *this;
    }

    // A number field that content and scripts may set only within [low, high]: a value outside is reported
    // and the field keeps its value.
    template <class M>
    requires std::is_arithmetic_v<M> TypeBuilder& Field(std::string name, M T::*member, M low, M high) {
        Field(std::move(name), member);
        _info.fields.back().read = [member, low, high](void* self, const json& j, ContentContext& c) {
            M value = static_cast<T*>(self)->*member;
            const int before = c.errors;
            Codec<M>::Read(value, j, c);
            if (c.errors != before) return;
            if (value >= low && value <= high) static_cast<T*>(self)->*member = value;
            else c.Error("must be from " + NumberText(low) + " to " + NumberText(high));
        };
        return *this;
    }

    // Marks the field described last as one that content must set (a reference, or a list of them, none empty).
    TypeBuilder& Required() {
        _info.fields.back().required = true;
        return *this;
    }

    // A field read and written through accessors (for state whose change has effects, like `enabled`).
    template <class G, class S, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Property(std::string name, G (C::*getter)() const,
                                                           void (C::*setter)(S)) {
        using V = std::remove_cvref_t<G>;
        _info.fields.push_back(FieldInfo{
            std::move(name),
            [getter, setter](void* self, const json& j, ContentContext& c) {
                T* t = static_cast<T*>(self);
                V value = (t->*getter)();
                const int before = c.errors;
                Codec<V>::Read(value, j, c);
                if (c.errors == before) (t->*setter)(value);
            },
            [getter](const void* self, json& out) { Codec<V>::Write((static_cast<const T*>(self)->*getter)(), out); },
            [getter, setter](void* self, const void* original, const Remap&) {
                (static_cast<T*>(self)->*setter)((static_cast<const T*>(original)->*getter)());
            }});
        return *this;
    }

    // A method of no, one or several parameters, each of a kind content can pass (ArgumentOf).
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
        _info.methods.push_back(MethodInfo{std::move(name),
                                           {ParameterOf<std::remove_cvref_t<A>>()...},
                                           [method](void* self, std::span<const Value> v) {
                                               [&]<size_t... I>(std::index_sequence<I...>) {
                                                   (static_cast<T*>(self)->*method)(
                                                       ArgumentOf<std::remove_cvref_t<A>>::Get(v[I])...);
                                               }
                                               (std::index_sequence_for<A...>{});
                                           }});
        return *this;
    }

private:
    TypeInfo& _info;
};

class TypeRegistry {
public:
    TypeRegistry();  // knows GameObject, Component, Behaviour and Transform from the start

    // A component type; Base must be registered first (Behaviour for most game components).
    template <class T, class Base = class Behaviour>
    TypeBuilder<T> Component(std::string name) {
        TypeInfo& info = Add<T>(std::move(name), TypeInfo::Kind::Component);
        info.base = TypeSlot<Base>::info;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<class Component>(std::make_unique<T>()); };
        info.cast = [](class Component& c) -> void* { return dynamic_cast<T*>(&c); };
        if constexpr (std::is_base_of_v<class Behaviour, T>) info.hooks = Behaviour::HooksOf<T>();
        return TypeBuilder<T>(info);
    }

    // A plain record (list entries, shop records) or, when T derives from Asset, a data asset file.
    template <class T>
    TypeBuilder<T> Record(std::string name) {
        TypeInfo& info = Add<T>(std::move(name), TypeInfo::Kind::Record);
        if constexpr (std::is_base_of_v<Asset, T>) {
            info.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
            info.castAsset = [](Asset& a) -> void* { return static_cast<T*>(&a); };
        }
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo& GameObjectType() const { return *_gameObject; }
    // The registered type of a C++ type, or null.
    const TypeInfo* Find(const std::type_info& type) const;
    template <class F>
    void ForEach(F&& visit) const {
        for (auto& [name, info] : _types) visit(*info);
    }

private:
    template <class T>
    TypeInfo& Add(std::string name, TypeInfo::Kind kind) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->kind = kind;
        info->registry = _number;
        TypeInfo& ref = *info;
        _types[std::move(name)] = std::move(info);
        _byCppType[&typeid(T)] = &ref;
        TypeSlot<T>::info = &ref;
        return ref;
    }

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _types;
    std::map<const std::type_info*, const TypeInfo*> _byCppType;
    const TypeInfo* _gameObject = nullptr;
    int _number;
};

}  // namespace dd
