// GameObject: a named node of a scene with a Transform, an ordered list of components and children.
// It owns its components and (through its Transform) its children; a scene owns its root objects.
// Activation (docs/ARCHITECTURE.md, "Objects and their life"): Awake once when first active in the hierarchy, then
// OnEnable/OnDisable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/TypeSlot.h"

namespace dd {

class Scene;
class Transform;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }  // null for templates held by the resource cache

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component), TypeSlot<T>::info);
        return ref;
    }
    // Takes ownership; `type` is the reflection type it was created from (may be null).
    Component& AddComponent(std::unique_ptr<Component> component, const struct TypeInfo* type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Creates an empty object under `parent`, or as a root of the active scene when parent is null.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Cloner;

    void SetScene(Scene* scene);  // this object and its whole subtree
    void RefreshActivation();     // recomputes activeInHierarchy here and below, with callbacks
    void ActivateComponents();
    void DeactivateComponents();
    void DestroyComponents();  // OnDestroy, routines, delayed calls (subtree)

    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
};

}  // namespace dd

#include "platform/engine/object/Transform.h"

namespace dd {

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (int i = 0; i < _transform->childCount(); ++i)
        if (auto* found = _transform->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

}  // namespace dd
