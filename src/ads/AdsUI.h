// AdsUI: the optional overlay that counts "SHOWING AD IN 3", 2, 1 (half a second each) and then shows an
// interstitial through AdsCaller. Uses OnEnable (starts the count; AdsCaller.ShowAdUI activates the
// object) and deactivates its own object at the end. Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Text;
class TypeRegistry;

class AdsUI : public Behaviour {
public:
    Ref<Text> text;  // the countdown label

    void OnEnable() override;
    Routine CountDown();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
