// WaterEffect: turns the water jet's particle hits into damage: a particle that hits an object tagged "Fire" takes
// one from that fire's health, once per hit the particle system reports. Uses OnParticleCollision. Owned by the
// jet's object, which carries the ParticleSystem.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class WaterEffect : public Behaviour {
public:
    void OnParticleCollision(GameObject& other) override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
