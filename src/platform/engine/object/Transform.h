// Transform: the local pose of a GameObject and its place in the hierarchy. It owns the child objects.
// Axes: x right, y up, z forward (left-handed); Euler angles in degrees compose as yaw * pitch * roll.
// The local pose changes only through its setters, which mark this object and everything below it as moved:
// the world matrix is kept and made again on the first request after a move, and components that keep
// something made from the world pose (a collider placed in the physics world, a renderer's bounds) are told
// at the move (Component::TransformMoved) if they asked to be (Watch). Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Component.h"

namespace dd {

class Transform : public Component {
public:
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    const glm::mat4& localToWorldMatrix() const {
        if (_moved) MakeWorldMatrix();
        return _world;
    }
    // Changes each time the world matrix is made again (0 before the first): what a reader kept from the
    // matrix is still good while the stamp is the same. Read after localToWorldMatrix().
    uint64_t worldStamp() const { return _stamp; }
    // Whether this object or one above it moved since its world matrix was last made.
    bool moved() const { return _moved; }
    // A component of this object asks to be told of moves (TransformMoved), or no longer; calls pair up.
    void Watch() { ++_watchers; }
    void Unwatch() { --_watchers; }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene). With worldPositionStays the world
    // pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    // A direct child by name, or a path of names separated by "/" ("Container/TotalReward/RewardValue").
    // Exact, case-sensitive; the first match wins. Null when absent.
    Transform* Find(std::string_view nameOrPath) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    // Takes ownership of an object that belongs nowhere yet (being built or copied) as the last child.
    GameObject& AddChild(std::unique_ptr<GameObject> child);

    // Euler conversions of the engine's convention (degrees, yaw * pitch * roll).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    std::unique_ptr<GameObject> Detach();  // out of its parent or scene
    // Marks this object and everything below as moved, telling watchers; stops at what is marked already
    // (all below a moved object are moved too, so they were told).
    void Moved();
    void MakeWorldMatrix() const;

    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable bool _moved = true;  // the world matrix is to be made again
    uint32_t _watchers = 0;
    mutable uint64_t _stamp = 0;  // 0: not made yet
    mutable glm::mat4 _world{1.0f};
};

}  // namespace dd
