// TriggerFilter: the tag and layer filter that trigger volumes of levels and vehicles apply to what enters them.
// Plain functions, no state; used by SimpleTrigger and the crane's LifterDetector.
#pragma once

#include <string>
#include <vector>

namespace dd {

class Collider;
class GameObject;

// Whom a trigger event is about: the object of the collider's Rigidbody (a vehicle's root carries its tag, its
// colliders sit on untagged children), else the collider's own object.
GameObject& TriggerSubject(Collider& other);

// The mask has the object's layer bit, read as a signed 32-bit number: layer 31 never matches.
bool IsInLayerMask(const GameObject& object, int mask);

// The object's tag is one of `tags` (exact, case-sensitive) and its layer is in `mask`.
bool PassesTriggerFilter(const GameObject& object, const std::vector<std::string>& tags, int mask);

}  // namespace dd
