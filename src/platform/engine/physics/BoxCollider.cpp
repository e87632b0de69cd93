// The Bullet shape of a box collider.
#include "platform/engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Halves the box's full edge lengths into the half extents Bullet takes, so size (2, 1, 4) at
// scale 1 gives (1, 0.5, 2); a negative size counts as positive, while a box flat on one axis
// gives null.
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) {
    const glm::vec3 half = glm::abs(size) * scale * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        Log::Write("physics: box collider on \"" + gameObject().name + "\" has no volume; skipped");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(ToBullet(half));
}

void BoxCollider::Describe(TypeRegistry& registry) {
    registry.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
}

}  // namespace dd
