// Activation and component ownership of game objects.
#include "platform/engine/object/GameObject.h"

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/TypeInfo.h"
#include "platform/engine/object/World.h"

namespace dd {

// Keeps each object's active state in step with its parents and scene, and runs the component
// callbacks that follow from a change. SetActive leads to RefreshActivation, which activates or
// deactivates the components and then goes down the children. AddComponent gives a latecomer the
// same treatment, and DestroyComponents ends all callbacks for a subtree. Callbacks can change
// flags and lists midway, so the code tests the flags again and walks those lists by index.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    // The pointer must be set before AddComponent, which copies it into the new component.
    _transform = transform.get();
    AddComponent(std::move(transform), TypeSlot<Transform>::info);
}

// Components are removed from the back, so the Transform, added first, goes last.
GameObject::~GameObject() {
    _transform->_children.clear();  // children go before the components they may refer to
    while (!_components.empty()) _components.pop_back();
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActivation();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    component->_gameObject = this;
    component->_transform = _transform;
    component->_type = type;
    Component& ref = *component;
    if (auto* b = ComponentAs<Behaviour>(&ref); b && type) b->_hooks = type->hooks;
    // The component is in the list before its callbacks run, so Awake can already find it with
    // GetComponent. On an inactive object the callbacks wait for ActivateComponents.
    _components.push_back(std::move(component));
    if (_activeInHierarchy)
        if (auto* b = ComponentAs<Behaviour>(&ref)) {
            b->_awoken = true;
            b->Awake();
            // Awake may have disabled the behaviour or deactivated the object, so both flags are
            // read again.
            if (b->_enabled && _activeInHierarchy) {
                World::Current().Enable(*b);
                b->OnEnable();
            }
        }
    return ref;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : _components)
        if (type.cast && type.cast(*c)) return c.get();
    return nullptr;
}

GameObject& GameObject::Create(std::string objectName, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    if (parent) return parent->AddChild(std::move(object));
    return World::Current().activeScene().AddRoot(std::move(object));
}

void GameObject::SetScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _transform->_children) child->SetScene(scene);
}

void GameObject::RefreshActivation() {
    const Transform* parent = _transform->parent();
    // A root has no parent to follow and counts as active only while its scene is loaded.
    const bool parentActive = parent ? parent->gameObject()._activeInHierarchy : (_scene && _scene->isLoaded());
    const bool now = _activeSelf && parentActive && !_destroyQueued;
    // Children depend on this flag alone from above, so an unchanged flag ends the walk here.
    if (now == _activeInHierarchy) return;
    // The flag changes before the callbacks, so they see the new state and a nested refresh
    // doesn't repeat the work.
    _activeInHierarchy = now;
    if (now) ActivateComponents();
    else DeactivateComponents();
    // Callbacks may have changed the tree: walk it by index and let each child recompute.
    for (size_t i = 0; i < _transform->_children.size(); ++i) _transform->_children[i]->RefreshActivation();
}

void GameObject::ActivateComponents() {
    World& world = World::Current();
    for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        auto* b = ComponentAs<Behaviour>(_components[i].get());
        if (!b || b->_destroyed) continue;
        if (!b->_awoken) {
            b->_awoken = true;
            b->Awake();
        }
        // A callback may already have enabled this behaviour; the listed flag prevents a second
        // OnEnable.
        if (b->_enabled && _activeInHierarchy && !b->_listed) {
            world.Enable(*b);
            b->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    World& world = World::Current();
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* b = ComponentAs<Behaviour>(_components[i].get());
        if (!b) continue;
        if (b->_listed) {
            world.Disable(*b);
            b->OnDisable();
        }
        // This applies to unlisted behaviours too, so nothing started by a disabled one keeps
        // running.
        world.scheduler().StopAll(*b);
    }
}

void GameObject::DestroyComponents() {
    // Set first, so that no callback below can make the object active again.
    _destroyQueued = true;
    if (_activeInHierarchy) {
        _activeInHierarchy = false;
        DeactivateComponents();
    }
    // Children finish before this object's own components get OnDestroy.
    for (size_t i = 0; i < _transform->_children.size(); ++i) _transform->_children[i]->DestroyComponents();
    World& world = World::Current();
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* b = ComponentAs<Behaviour>(_components[i].get());
        if (!b || b->_destroyed) continue;
        // A behaviour that never awoke gets no OnDestroy. The destroyed flag makes a repeated call
        // skip it.
        if (b->_awoken) b->OnDestroy();
        b->_destroyed = true;
        world.scheduler().StopAll(*b);
        world.scheduler().CancelInvokes(*b, nullptr);
    }
}

}  // namespace dd
