// A trigger volume's hooks run for what passes its filter.
#include "missions/SimpleTrigger.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void SimpleTrigger::OnTriggerEnter(Collider& other) {
    if (Accepted(other)) onTriggerEnter.Invoke();
}

void SimpleTrigger::OnTriggerExit(Collider& other) {
    if (Accepted(other)) onTriggerExit.Invoke();
}

void SimpleTrigger::Describe(TypeRegistry& registry) {
    registry.Component<SimpleTrigger, TriggerVolume>("SimpleTrigger");
}

}  // namespace dd
