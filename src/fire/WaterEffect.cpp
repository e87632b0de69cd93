// Water hits on fires.
#include "fire/WaterEffect.h"

#include "fire/FirePoint.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void WaterEffect::OnParticleCollision(GameObject& other) {
    if (!other.CompareTag("Fire")) return;
    if (FirePoint* fire = other.GetComponent<FirePoint>()) fire->DecreaseHealth();
}

void WaterEffect::Describe(TypeRegistry& registry) { registry.Component<WaterEffect>("WaterEffect"); }

}  // namespace dd
