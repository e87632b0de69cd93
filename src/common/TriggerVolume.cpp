// The filter and hooks shared by trigger volumes.
#include "common/TriggerVolume.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Narrows a collider to the object a derived volume should react to, using the tag list and layer
// mask that Describe registers; with the default mask of 0, Accepted returns null for every
// object.
GameObject* TriggerVolume::Accepted(Collider& other) const {
    GameObject& subject = TriggerSubject(other);
    return PassesTriggerFilter(subject, tagsToDetect, layerToDetect) ? &subject : nullptr;
}

void TriggerVolume::Describe(TypeRegistry& registry) {
    registry.Component<TriggerVolume>("TriggerVolume")
        .Field("tagsToDetect", &TriggerVolume::tagsToDetect)
        .Field("layerToDetect", &TriggerVolume::layerToDetect)
        .Field("onTriggerEnter", &TriggerVolume::onTriggerEnter)
        .Field("onTriggerExit", &TriggerVolume::onTriggerExit);
}

}  // namespace dd
