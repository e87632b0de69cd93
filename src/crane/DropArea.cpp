// A released load settling in its drop zone.
#include "crane/DropArea.h"

#include "crane/PoseEasing.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Decides whether a drop zone accepts a load, and starts the motion that seats it. Both methods
// look at the same child slot from opposite sides: Takes refuses once it is filled, while
// SetObjectPositionInDropArea needs it filled, so a load must be parented to the zone before it is
// set down.
bool DropArea::Takes(const GameObject* load) const {
    if (transform().childCount() > kReleasedChild) return false;
    return !forLoad || forLoad.Get() == load;
}

void DropArea::SetObjectPositionInDropArea() {
    if (transform().childCount() <= kReleasedChild) {
        Log::Write("DropArea \"" + gameObject().name + "\" has no released load (child 4) to set down");
        return;
    }
    Transform& load = transform().GetChild(kReleasedChild);
    // The pose is copied into the routine, so later edits to the target fields don't affect a
    // motion under way. onDrop goes by reference, which holds because the routine stops with this
    // component.
    StartCoroutine(EaseIntoPose(&load, {targetPosition, targetRotation, targetScale}, onDrop));
}

void DropArea::Describe(TypeRegistry& registry) {
    registry.Component<DropArea>("DropArea")
        .Field("targetPosition", &DropArea::targetPosition)
        .Field("targetRotation", &DropArea::targetRotation)
        .Field("targetScale", &DropArea::targetScale)
        .Field("lifterTargetEulerAngle", &DropArea::lifterTargetEulerAngle)
        .Field("lifterTargetScale", &DropArea::lifterTargetScale)
        .Field("onDrop", &DropArea::onDrop)
        .Field("forLoad", &DropArea::forLoad)
        .Method("GetLifterTargetEulerAngle", &DropArea::GetLifterTargetEulerAngle)
        .Method("GetLifterTargetScale", &DropArea::GetLifterTargetScale)
        .Method("SetObjectPositionInDropArea", &DropArea::SetObjectPositionInDropArea);
}

}  // namespace dd
