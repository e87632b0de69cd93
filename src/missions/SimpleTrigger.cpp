// The tag and layer filter of a trigger volume and the hooks it runs.
#include "missions/SimpleTrigger.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {

GameObject& TriggerSubject(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : other.gameObject();
}

bool SimpleTrigger::IsInLayerMask(const GameObject& object, int mask) {
    const auto bit = static_cast<int32_t>(1u << static_cast<uint32_t>(object.layer));
    return (mask & bit) > 0;
}

bool SimpleTrigger::Accepts(const GameObject& object) const {
    const bool tagged = std::find(tagsToDetect.begin(), tagsToDetect.end(), object.tag) != tagsToDetect.end();
    return tagged && IsInLayerMask(object, layerToDetect);
}

void SimpleTrigger::OnTriggerEnter(Collider& other) {
    if (Accepts(TriggerSubject(other))) onTriggerEnter.Invoke();
}

void SimpleTrigger::OnTriggerExit(Collider& other) {
    if (Accepts(TriggerSubject(other))) onTriggerExit.Invoke();
}

void SimpleTrigger::Describe(TypeRegistry& registry) {
    registry.Component<SimpleTrigger>("SimpleTrigger")
        .Field("tagsToDetect", &SimpleTrigger::tagsToDetect)
        .Field("layerToDetect", &SimpleTrigger::layerToDetect)
        .Field("onTriggerEnter", &SimpleTrigger::onTriggerEnter)
        .Field("onTriggerExit", &SimpleTrigger::onTriggerExit);
}

}  // namespace dd
