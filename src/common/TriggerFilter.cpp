// The tag and layer filter of trigger volumes.
#include "common/TriggerFilter.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {

// Decides whether an object entering a trigger counts: TriggerSubject picks the object to judge,
// and PassesTriggerFilter demands both a listed tag and a layer in the mask.
GameObject& TriggerSubject(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : other.gameObject();
}

bool IsInLayerMask(const GameObject& object, int mask) {
    const auto bit = static_cast<int32_t>(1u << static_cast<uint32_t>(object.layer));
    // Layer 3 gives bit 8: mask 12 passes, mask 4 fails.
    return (mask & bit) > 0;
}

bool PassesTriggerFilter(const GameObject& object, const std::vector<std::string>& tags, int mask) {
    return std::find(tags.begin(), tags.end(), object.tag) != tags.end() && IsInLayerMask(object, mask);
}

}  // namespace dd
