// Water hits on fires, and the spray that flows with the jet.
#include "fire/WaterEffect.h"

#include "fire/FirePoint.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Passes the jet's particle hits on to fires as damage and keeps the spray in step with the jet,
// which is looked up once here on the same object.
void WaterEffect::Awake() { _jet = gameObject().GetComponent<ParticleSystem>(); }

void WaterEffect::OnParticleCollision(GameObject& other) {
    if (!other.CompareTag("Fire")) return;
    if (FirePoint* fire = other.GetComponent<FirePoint>()) fire->DecreaseHealth();
}

void WaterEffect::LateUpdate() {
    ParticleSystem* body = spray.Get();
    const ParticleSystem* jet = _jet.Get();
    // Acts only when the two states differ, so Play and Stop are not repeated each frame.
    if (!body || !jet || body->isPlaying() == jet->isPlaying()) return;
    if (jet->isPlaying()) body->Play();
    else body->Stop();
}

void WaterEffect::Describe(TypeRegistry& registry) {
    registry.Component<WaterEffect>("WaterEffect").Field("spray", &WaterEffect::spray);
}

}  // namespace dd
