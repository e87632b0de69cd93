// Conversions between the engine's glm types and Bullet's, and a transform's world pose in one walk.
// Header only; used by the physics and vehicle code. Both sides use metres, seconds and the same axes,
// so the conversions only copy numbers.
#pragma once

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Transform.h"

namespace dd {

inline btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool SamePlace(const Pose& other) const { return position == other.position && rotation == other.rotation; }
};

// A transform's local pose put under its parent's world pose.
inline Pose Compose(const Pose& parent, const Transform& t) {
    return Pose{parent.position + parent.rotation * (parent.scale * t.localPosition()),
                parent.rotation * t.localRotation(), parent.scale * t.localScale()};
}

// The world pose without building matrices: the physics sync reads hundreds of these every step.
// Kept in locals so the compiler need not reload them after every write to the result.
inline Pose WorldPose(const Transform& t) {
    glm::vec3 position = t.localPosition(), scale = t.localScale();
    glm::quat rotation = t.localRotation();
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        position = a->localPosition() + a->localRotation() * (a->localScale() * position);
        rotation = a->localRotation() * rotation;
        scale = a->localScale() * scale;
    }
    return Pose{position, rotation, scale};
}

}  // namespace dd
