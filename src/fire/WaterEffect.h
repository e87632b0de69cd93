// WaterEffect: turns the water jet's particle hits into damage: a particle that hits an object tagged "Fire" takes
// one from that fire's health, once per hit the particle system reports. The jet's body of water is a spray of its
// own, a second particle system that does no damage and flows while the jet does, so the stream reads as solid water
// without putting fires out faster. Uses Awake (finds the jet), OnParticleCollision and LateUpdate (the spray follows
// the jet). Owned by the jet's object, which carries the ParticleSystem.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/physics/ParticleSystem.h"

namespace dd {

class TypeRegistry;

class WaterEffect : public Behaviour {
public:
    Ref<ParticleSystem> spray;  // plays and stops with the jet; may be empty

    void Awake() override;
    void OnParticleCollision(GameObject& other) override;
    void LateUpdate() override;

    static void Describe(TypeRegistry& registry);

private:
    Ref<ParticleSystem> _jet;  // the particle system beside this component
};

}  // namespace dd
