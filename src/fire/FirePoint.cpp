// A fire: its health, its shrinking flame and its going out.
#include "fire/FirePoint.h"

#include "fire/FireHandler.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Links the fire to its flame and its group's handler, then lets DecreaseHealth wear it down hit
// by hit until it reports to the handler and switches off.
void FirePoint::Start() {
    Transform& self = transform();
    if (self.childCount() > 0) {
        effect = &self.GetChild(0).gameObject();
        // A flame of x scale 2 with health 20 loses 0.1 a hit and reaches 0 on the last one. The
        // test avoids dividing by zero.
        if (fireHealth > 0) sizeDecreasingValue = effect->transform().localScale().x / static_cast<float>(fireHealth);
    }
    if (Transform* parent = self.parent()) fireHandler = parent->gameObject().GetComponent<FireHandler>();
}

void FirePoint::DecreaseHealth() {
    // Further hits on a fire that is out must not notify the handler again.
    if (fireFlag) return;
    --fireHealth;
    if (GameObject* flame = effect.Get()) {
        Transform& shape = flame->transform();
        shape.SetLocalScale(shape.localScale() - glm::vec3(sizeDecreasingValue));
    }
    if (fireHealth > 0) return;
    // Set before the handler is asked, since it reads this flag; otherwise the last fire would
    // still count as burning.
    fireFlag = true;
    if (FireHandler* handler = fireHandler.Get()) handler->IsAllFireExtinguished();
    gameObject().SetActive(false);
}

void FirePoint::Describe(TypeRegistry& registry) {
    registry.Component<FirePoint>("FirePoint")
        .Field("fireHealth", &FirePoint::fireHealth)
        .Field("sizeDecreasingValue", &FirePoint::sizeDecreasingValue)
        .Field("fireFlag", &FirePoint::fireFlag)
        .Method("DecreaseHealth", &FirePoint::DecreaseHealth)
        .Method("IsFireExtinguished", &FirePoint::IsFireExtinguished);
}

}  // namespace dd
