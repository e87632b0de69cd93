// Transform: the local pose of a GameObject and its place in the hierarchy. It owns the child objects.
// Axes: x right, y up, z forward (left-handed); Euler angles in degrees compose as yaw * pitch * roll.
// World pose is derived on request from the parent chain. The world matrix is kept from one request to the
// next and made again only when this object's local pose or its parent's matrix changed since (the local
// pose is compared as it stands, so code may keep writing the fields directly). Main thread only.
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
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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
    const glm::mat4& localToWorldMatrix() const;
    // Changes each time the world matrix is made again (0 before the first): what a reader kept from the
    // matrix is still good while the stamp is the same. Read after localToWorldMatrix().
    uint64_t worldStamp() const { return _stamp; }
    // Asks the processor for what checking the world matrix reads: loops over many transforms call it a
    // few entries ahead, so the cache misses of scattered objects overlap.
    void PrefetchWorldCheck() const {
        for (int line = 0; line < 3; ++line) __builtin_prefetch(reinterpret_cast<const char*>(this) + 64 * line);
    }

    // While one lives, no local pose changes (the renderer's gather, the physics world placing colliders),
    // so each world matrix is checked against its chain once for all requests, not at every request.
    class SteadyPoses {
    public:
        SteadyPoses();
        ~SteadyPoses();
        SteadyPoses(const SteadyPoses&) = delete;
        SteadyPoses& operator=(const SteadyPoses&) = delete;
    };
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

    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;

    // The world matrix and what it was made from: the local pose (bit for bit) and the parent's matrix,
    // named by the stamp that matrix got when it was made (stamps are unique across all transforms, so a
    // new parent never passes for the old one; 0 is no parent).
    struct LocalPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    mutable LocalPose _madeFrom{};
    mutable uint64_t _madeFromParent = 0;
    mutable uint64_t _stamp = 0;          // 0: not made yet
    mutable uint32_t _checkedInPass = 0;  // the steady pass that last checked it
    mutable glm::mat4 _world{1.0f};
};

}  // namespace dd
