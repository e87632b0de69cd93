// FirePoint: one fire of a level. Each hit of the water jet takes one from its health and shrinks its flame (the
// fire's child 0) by the same amount on every axis; at zero the fire is out: it asks its group's handler (on the
// parent) whether every fire is out, then deactivates itself. A fire never relights.
// Uses Start (takes the flame and the handler). Owned by the fire's object, tagged "Fire", with a collider.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class FireHandler;
class Transform;
class TypeRegistry;

class FirePoint : public Behaviour {
public:
    int fireHealth = 20;               // hits left
    Ref<GameObject> effect;            // the flame, child 0, taken on the first frame
    float sizeDecreasingValue = 0.1f;  // replaced on the first frame by the flame's x scale over fireHealth
    bool fireFlag = false;             // the fire is out
    Ref<FireHandler> fireHandler;      // the parent's, taken on the first frame

    void Start() override;

    void DecreaseHealth();
    bool IsFireExtinguished() { return fireFlag; }

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
