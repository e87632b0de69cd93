// CameraView: a level's change of camera view — hands its forward and reverse distances to the level flow
// controller, eases the chase camera's top view onto them and its angle, and fires its hook 2 s later.
// No frame callbacks (a routine and delayed calls, bound to level hooks). Owned by a level object.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class CameraView : public Behaviour {
public:
    float cameraForwardDistance = 20.0f;           // metres
    float cameraReverseDistance = 30.0f;           // metres
    glm::vec3 topCameraAngle{15.0f, -5.0f, 0.0f};  // world Euler degrees of the top view to move to
    EventHook onChangeView;                        // invoked 2 s after the change starts

    void SetCameraView();
    void SetCameraViewAfterDelay(float delay);
    void InvokeOnChangeView();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
