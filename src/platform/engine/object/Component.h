// Component: a piece of behaviour or data attached to one GameObject, which owns it.
// Plain components get no callbacks; Behaviour adds the lifecycle. The reflection type is set when
// the component is created, so content and scripts can address its fields and methods by name.
#pragma once

#include <type_traits>

#include "platform/engine/object/Object.h"
#include "platform/engine/reflect/TypeSlot.h"

namespace dd {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const TypeInfo* Type() const { return _type; }  // null for types no registry knows

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    const TypeInfo* _type = nullptr;
};

// The registered type of `component` is `type` or derives from it (a walk up the bases, no string compare).
bool IsOfType(const Component& component, const TypeInfo& type);

// `component` as a T, or null: by the registered types where both are known, otherwise by dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const TypeInfo* type = TypeSlot<T>::info; type && component && component->Type())
            return IsOfType(*component, *type) ? static_cast<T*>(component) : nullptr;
    }
    return dynamic_cast<T*>(component);
}
template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace dd
