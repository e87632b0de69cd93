// The ping-pong of an idle motion, eased at both ends.
#include "platform/engine/anim/Tween.h"

#include <cmath>
#include <numbers>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"

namespace dd {

// Places the object at its rest pose plus `amount` times an eased factor. Start must take that
// pose first; Update then works from it and the total time instead of from the last frame, so
// rounding errors do not pile up.
void Tween::Describe(TypeRegistry& registry) {
    registry.Component<Tween>("Tween")
        .Field("motion", &Tween::motion)
        .Field("amount", &Tween::amount)
        .Field("duration", &Tween::duration);
}

void Tween::Start() {
    _restPosition = transform().localPosition();
    _restRotation = transform().localRotation();
    _restScale = transform().localScale();
}

void Tween::Update() {
    // Written as a negation so that a NaN duration is turned away too, along with zero, before the
    // division below.
    if (!(duration > 0.0f) || World::Current().simulationPaused()) return;
    // With a duration of 2, f is 0.5 after 1 s, 1 after 2 s and back to 0 after 4 s.
    _time += Time::deltaTime;
    // 0 at rest, 1 at the far end, slow at both ends.
    const float f = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * _time / duration));
    Transform& t = transform();
    switch (motion) {
        case TweenMotion::Move:
            t.SetLocalPosition(_restPosition + amount * f);
            break;
        case TweenMotion::Rotate:
            // Multiplying on the right turns the object about its own rest axes, not its parent's.
            t.SetLocalRotation(_restRotation * Transform::Euler(amount * f));
            break;
        case TweenMotion::Scale:
            t.SetLocalScale(_restScale + amount * f);
            break;
    }
}

}  // namespace dd
