// A load settling on the crane's hook.
#include "crane/Pickable.h"

#include "crane/PoseEasing.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Seats a load on the hook, either in one step through PlaceAt or over several frames through
// EaseIntoPose. Both write local values, so the load must already be parented to its mount point.
// An instant placement leaves any work done by onPick listeners to the caller.
void Pickable::SetPickablePositionInLifter(bool instantPlacement) {
    const LocalPoseTarget pose{targetPosition, targetRotation, targetScale};
    // Both ways end in the same pose, since the last step of the easing also goes through PlaceAt.
    if (instantPlacement) PlaceAt(transform(), pose);
    else StartCoroutine(EaseIntoPose(&transform(), pose, onPick));
}

void Pickable::Describe(TypeRegistry& registry) {
    registry.Component<Pickable>("Pickable")
        .Field("targetPosition", &Pickable::targetPosition)
        .Field("targetRotation", &Pickable::targetRotation)
        .Field("targetScale", &Pickable::targetScale)
        .Field("onPick", &Pickable::onPick)
        .Field("lifterTargetEulerAngle", &Pickable::lifterTargetEulerAngle)
        .Field("lifterTargetScale", &Pickable::lifterTargetScale)
        .Method("GetLifterTargetEulerAngle", &Pickable::GetLifterTargetEulerAngle)
        .Method("GetLifterTargetScale", &Pickable::GetLifterTargetScale)
        .Method("SetPickablePositionInLifter", &Pickable::SetPickablePositionInLifter);
}

}  // namespace dd
