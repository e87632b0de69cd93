// RateUsInvoker: on a screen, decides each time the screen is shown whether the rate-us prompt opens: at every
// non-zero stored level that is a multiple of five until the player has given a good rating.
// Uses OnEnable. Owned by the screen's object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;
class TypeRegistry;

class RateUsInvoker : public Behaviour {
public:
    Ref<GameObject> rateUsPanel;  // the prompt panel (it carries RateUsHandler)

    void OnEnable() override;

    static bool IsPromptDue();
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
