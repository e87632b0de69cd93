// Component: a piece of behaviour or data attached to one GameObject, which owns it.
// Plain components get no callbacks; Behaviour adds the lifecycle. The reflection type is set when
// the component is created, so content and scripts can address its fields and methods by name.
#pragma once

#include "platform/engine/object/Object.h"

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

}  // namespace dd
