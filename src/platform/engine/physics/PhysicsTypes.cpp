// Registration of the physics folder's types, in order (each describes itself beside its class).
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace dd {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    Collider::Describe(registry);
    BoxCollider::Describe(registry);
    SphereCollider::Describe(registry);
    CapsuleCollider::Describe(registry);
    MeshCollider::Describe(registry);
    CharacterController::Describe(registry);
    Rigidbody::Describe(registry);
    ParticleSystem::Describe(registry);
}

}  // namespace dd
