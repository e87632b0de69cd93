// The registry and the engine's own types that content can address.
#include "platform/engine/object/TypeRegistry.h"

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace dd {

// Registers the four types the rest builds on, in base-first order: Add fills a type's TypeSlot,
// and a later type reads its base pointer from there. Types registered afterwards through
// Component can then name Behaviour as their base. The Find methods search the two maps that Add
// fills, one by content name and one by C++ type.
TypeRegistry::TypeRegistry() {
    static int made = 0;
    // Must come before the first Add, which copies the number into each TypeInfo.
    _number = ++made;
    {
        TypeInfo& info = Add<GameObject>("GameObject", TypeInfo::Kind::GameObject);
        TypeBuilder<GameObject>(info)
            .Field("name", &GameObject::name)
            .Field("tag", &GameObject::tag)
            .Field("layer", &GameObject::layer)
            .Property("activeSelf", &GameObject::activeSelf, &GameObject::SetActive)
            .Method("SetActive", &GameObject::SetActive);
        // Stays valid as more types are added, because the map holds each TypeInfo through its own
        // pointer.
        _gameObject = &info;
    }
    // Written "class Component" because the registry's member template of that name hides the
    // class. No factory is set, so content cannot create a bare one.
    Add<class Component>("Component", TypeInfo::Kind::Component).cast = [](class Component& c) -> void* { return &c; };
    {
        TypeInfo& info = Add<Behaviour>("Behaviour", TypeInfo::Kind::Component);
        info.base = TypeSlot<class Component>::info;
        // The pointer must be an exact Behaviour*, since the field and method callers cast the
        // void* straight back to that type.
        info.cast = [](class Component& c) -> void* { return dynamic_cast<Behaviour*>(&c); };
        TypeBuilder<Behaviour>(info)
            .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
            .Method("SetEnabled", &Behaviour::SetEnabled)
            .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines)
            .Method("CancelInvoke", static_cast<void (Behaviour::*)()>(&Behaviour::CancelInvoke));
    }
    // Properties go through the setters, so a pose read from content marks the subtree as moved.
    // The base is Component, so Transform has no "enabled" field.
    Component<Transform, class Component>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Method("SetLocalPosition", &Transform::SetLocalPosition)
        .Method("SetLocalScale", &Transform::SetLocalScale)
        .Method("SetLocalEulerAngles", &Transform::SetLocalEulerAngles)
        .Method("SetPosition", &Transform::SetPosition)
        .Method("SetEulerAngles", &Transform::SetEulerAngles);
    _types["Transform"]->create = nullptr;  // every object has exactly one, made with it
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // The map's std::less<> comparison takes a string_view directly, without building a string.
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    // Keyed by the address of the type_info, as stored by Add.
    auto it = _byCppType.find(&type);
    return it == _byCppType.end() ? nullptr : it->second;
}

}  // namespace dd
