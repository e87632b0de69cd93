// ScreenShot: a developer aid — each press of the primary pointer saves the screen at twice its resolution as
// "Assets/Screenshots/Screenshot_dd-MM-yyyy-HH-mm-ss.png" under the working folder. Uses Update. Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class ScreenShot : public Behaviour {
public:
    void Update() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
