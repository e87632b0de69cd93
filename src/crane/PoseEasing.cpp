// The shared easing of loads into the hook and into drop zones.
#include "crane/PoseEasing.h"

#include <algorithm>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/Transform.h"

namespace dd {

// Moves a transform into a local pose, at once or frame by frame. EaseIntoPose blends position,
// rotation and scale from their current values, and hands the final step to PlaceAt.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float factor) {
    const float k = std::clamp(factor, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product avoids the long way round.
    const glm::quat near = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - k) + near * k);
}

void PlaceAt(Transform& target, const LocalPoseTarget& pose) {
    target.SetLocalPosition(pose.position);
    target.SetLocalRotation(Transform::Euler(pose.rotation));
    target.SetLocalScale(pose.scale);
}

Routine EaseIntoPose(Ref<Transform> target, LocalPoseTarget pose, const EventHook& done) {
    const glm::quat rotation = Transform::Euler(pose.rotation);
    float t = 0.0f;
    do {
        t += Time::deltaTime;
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (Transform* moved = target.Get(); moved && k >= 1.0f) {
            PlaceAt(*moved, pose);
        } else if (moved) {
            // The factor applies to the distance still left: with frames of 0.25 s, 0.75, 0.375
            // and about 0.094 of it remain, then PlaceAt closes the rest.
            moved->SetLocalPosition(moved->localPosition() + (pose.position - moved->localPosition()) * k);
            moved->SetLocalRotation(BlendRotation(moved->localRotation(), rotation, t));
            moved->SetLocalScale(moved->localScale() + (pose.scale - moved->localScale()) * k);
        }
        co_await NextFrame();
    } while (t < 1.0f);
    done.Invoke();
}

}  // namespace dd
