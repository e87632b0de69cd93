// Component: a piece of behaviour or data attached to one GameObject, which owns it.
// Plain components get no callbacks; Behaviour adds the lifecycle. The reflection type is set when
// the component is created, so content and scripts can address its fields and methods by name.
#pragma once

#include <type_traits>

#include "platform/engine/object/Object.h"
#include "platform/engine/object/TypeSlot.h"

namespace dd {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }
    const TypeInfo* Type() const { return _type; }  // null for types no registry knows

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    // Called when this object's world pose changes (it or an object above it moved), for a component that
    // keeps something made from it and called transform().Watch(). Only notes the change: work is left to
    // whoever reads it later, as the move happens inside a setter.
    virtual void TransformMoved() {}

private:
    friend class GameObject;
    friend class Transform;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // its object's, kept here: renderers and colliders ask every frame
    const TypeInfo* _type = nullptr;
};

// Whether the registered type of `component` is `type` or derives from it (a walk up the bases, no string
// compare), or -1 when the two come from different registries and cannot be compared.
int IsOfType(const Component& component, const TypeInfo& type);

// `component` as a T, or null: by the registered types where both are known, otherwise by dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const TypeInfo* type = TypeSlot<T>::info; type && component && component->Type())
            if (const int known = IsOfType(*component, *type); known >= 0)
                return known ? static_cast<T*>(component) : nullptr;
    }
    return dynamic_cast<T*>(component);
}
template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace dd
