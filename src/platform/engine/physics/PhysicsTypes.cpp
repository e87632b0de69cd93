// Fields in declaration order and content-callable operations of the physics components.
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/reflect/TypeRegistry.h"

namespace dd {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Component<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
    registry.Component<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
    registry.Component<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
    registry.Component<MeshCollider, Collider>("MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
    registry.Component<CharacterController, Collider>("CharacterController")
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Method("Move", &CharacterController::Move);
    registry.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Method("SetMass", &Rigidbody::SetMass)
        .Method("SetUseGravity", &Rigidbody::SetUseGravity)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("SetVelocity", &Rigidbody::SetVelocity)
        .Method("AddForce", &Rigidbody::AddForce)
        .Method("AddImpulse", &Rigidbody::AddImpulse);
    registry.Component<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("collides", &ParticleSystem::collides)
        .Field("collisionMask", &ParticleSystem::collisionMask)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace dd
