// Road vehicles held at a crossing's line until its pedestrians are sent over.
#include "missions/StopLine.h"

#include <algorithm>
#include <cmath>

#include "missions/Character.h"
#include "missions/CrossWalkPoint.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Holds and releases vehicles through a small state per vehicle, kept in _approach at the same
// index as in vehicles. Start must run first, since Update handles only the indices that have a
// state. On each frame Update reads the crossing once, works out how far back the queue reaches,
// and lets Near decide whether a vehicle is in that stretch. Movement is switched only when a
// state changes, not on every frame.
void StopLine::Start() { _approach.assign(vehicles.size(), Approach::Away); }

// In the stretch of lane `reach` metres long just before the line.
bool StopLine::Near(const Character& vehicle, float reach) const {
    // In the line's own space x runs across the lane and z along the travel direction, so negative
    // z is before the line. With the defaults and no queue, x may be -2.5 to 2.5 and z -4 to 0.
    const glm::vec3 local = transform().InverseTransformPoint(vehicle.transform().position());
    return std::abs(local.x) <= width * 0.5f && local.z <= 0.0f && local.z >= -reach;
}

void StopLine::Update() {
    const CrossWalkPoint* lights = crossing.Get();
    // Without a crossing this stays false, and arriving vehicles are held.
    const bool go = lights && lights->crossingOpen();
    const auto waiting = std::count(_approach.begin(), _approach.end(), Approach::Waiting);
    // Counted before the loop, so all vehicles in a frame are measured against the same reach: two
    // waiting give 4 + 2 * 6 = 16 metres.
    const float reach = approach + static_cast<float>(waiting) * spacing;  // the queue's end
    for (size_t i = 0; i < vehicles.size() && i < _approach.size(); ++i) {
        Character* vehicle = vehicles[i].Get();
        if (!vehicle) continue;
        Approach& state = _approach[i];
        if (!Near(*vehicle, reach)) {
            state = Approach::Away;
        } else if (state == Approach::Away) {
            // A vehicle let through is marked Passing and keeps that state while in the stretch,
            // so a change of lights no longer stops it there.
            state = go ? Approach::Passing : Approach::Waiting;
            if (!go) vehicle->AllowMovement(false);
        } else if (state == Approach::Waiting && go) {
            state = Approach::Passing;
            vehicle->AllowMovement(true);
        }
    }
}

void StopLine::Describe(TypeRegistry& registry) {
    registry.Component<StopLine>("StopLine")
        .Field("crossing", &StopLine::crossing)
        .Field("vehicles", &StopLine::vehicles)
        .Field("width", &StopLine::width)
        .Field("approach", &StopLine::approach)
        .Field("spacing", &StopLine::spacing);
}

}  // namespace dd
