// Collectable: a coin pickup that adds its reward to the level's pending coins, swaps its idle effect for the
// collection effect and switches itself off a moment later. No frame callbacks (one delayed call); a level hook,
// such as a SimpleTrigger's enter hook, calls Collect. Owned by the pickup's object in the level.
#pragma once

#include <cstdint>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class Collectable : public Behaviour {
public:
    int32_t coinsReward = 5;
    Ref<GameObject> currencyParticles;  // the idle effect, hidden on collection
    Ref<GameObject> collectionEffect;   // shown on collection
    float delayToDisable = 1.0f;        // seconds of game time from collection until the pickup is switched off

    // No guard: each call before the pickup is gone pays again.
    void Collect();
    void DisableCollectable();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
