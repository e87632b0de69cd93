// The tag and layer filter of a trigger volume and the hooks it runs.
#include "missions/SimpleTrigger.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void SimpleTrigger::OnTriggerEnter(Collider& other) {
    if (PassesTriggerFilter(TriggerSubject(other), tagsToDetect, layerToDetect)) onTriggerEnter.Invoke();
}

void SimpleTrigger::OnTriggerExit(Collider& other) {
    if (PassesTriggerFilter(TriggerSubject(other), tagsToDetect, layerToDetect)) onTriggerExit.Invoke();
}

void SimpleTrigger::Describe(TypeRegistry& registry) {
    registry.Component<SimpleTrigger>("SimpleTrigger")
        .Field("tagsToDetect", &SimpleTrigger::tagsToDetect)
        .Field("layerToDetect", &SimpleTrigger::layerToDetect)
        .Field("onTriggerEnter", &SimpleTrigger::onTriggerEnter)
        .Field("onTriggerExit", &SimpleTrigger::onTriggerExit);
}

}  // namespace dd
