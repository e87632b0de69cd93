// The Bullet shape of a sphere collider.
#include "platform/engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// A Bullet sphere has one radius, so the largest axis sets it: radius 0.5 at scale (1, 3, 2) gives
// 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) {
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    // The scale's signs count: with a positive radius, (-1, -1, -1) ends here too, and the caller
    // gets null.
    if (r <= 0.0f) {
        Log::Write("physics: sphere collider on \"" + gameObject().name + "\" has no radius; skipped");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider::Describe(TypeRegistry& registry) {
    // Renaming the member leaves the registered name "radius" unchanged.
    registry.Component<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
}

}  // namespace dd
