// Parking: a parking bay whose corner markers report whether the vehicle covers them; the vehicle is parked when
// every marker is occupied at one report. No frame callbacks: each marker's SimpleTrigger calls Trig and NonTrig
// with its own index. Owned by the bay's object in the level.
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

    void Trig(int index);
    void NonTrig(int index);
    void OnParked();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
