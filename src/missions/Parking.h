// Parking: a parking bay whose corner markers report whether the vehicle covers them; the vehicle is parked when
// every marker is occupied at one report and the driven vehicle stands still, at once or, if it is still rolling,
// at the first frame it stands still with every marker still occupied. Each marker's SimpleTrigger calls Trig and
// NonTrig with its own index; Update waits for the vehicle to stop. Owned by the bay's object in the level.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class Parking : public Behaviour {
public:
    std::vector<bool> isTriggered;  // one entry per marker: occupied now
    Ref<GameObject> endingPoint;    // the bay's target marker, hidden once parked
    Ref<GameObject> victoryParticles;
    EventHook onParked;
    float stillSpeed = 2.0f;  // km/h along the ground: the driven vehicle stands still below it (none: no wait)

    void Trig(int index);
    void NonTrig(int index);
    void OnParked();
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    bool VehicleStill() const;

    bool _waiting = false;  // every marker is occupied and the vehicle was still moving
};

}  // namespace dd
