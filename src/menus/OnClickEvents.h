// OnClickEvents: a button's command — on release it plays the click and performs the command its buttonName names
// (restart, replay, continue, scene reset, garage, exit and quit, vehicle sound and action, the outside
// links).
// Uses Awake (listens to the release of the Button on its object). Owned by the button object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class OnClickEvents : public Behaviour {
public:
    std::string buttonName;

    void Awake() override;
    void Release();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
