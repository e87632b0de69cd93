// The Bullet shape of a capsule collider.
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Builds an upright Bullet capsule from end-to-end measures: radius 0.5 and height 2 at scale 1
// leave a straight part of 1, and a height under twice the radius leaves 0, a ball.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeCapsule(float radius, float height, const glm::vec3& scale) {
    // The wider of the two sideways scales wins, because a Bullet capsule is round and cannot be
    // stretched along one axis.
    const float r = radius * std::max(scale.x, scale.z);
    if (r <= 0.0f) return nullptr;
    // Bullet measures the straight part only.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height * scale.y - 2.0f * r));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) {
    auto shape = MakeCapsule(radius, height, scale);
    if (!shape) Log::Write("physics: capsule collider on \"" + gameObject().name + "\" has no radius; skipped");
    return shape;
}

void CapsuleCollider::Describe(TypeRegistry& registry) {
    registry.Component<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
}

}  // namespace dd
