// TruckTrailer: the game's trailer — when the kit's trailer has been joined to the player's truck it fires its
// attach hook, then hands its towing distances to the level flow controller and eases the player camera onto its
// towing view. No frame callbacks of its own (the kit's Trailer does the hitching; the view move is a routine run
// on this component). Owned by the trailer's root object, with its Rigidbody.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/EventHook.h"
#include "platform/vehiclekit/Trailer.h"

namespace dd {

class TypeRegistry;

class TruckTrailer : public Trailer {
public:
    bool setCameraViewOnAttach = true;               // change the camera when attached
    float topForwardCameraDistance = 30.0f;          // metres: forward while towing, and the view's distance
    float topReverseCameraDistance = 35.0f;          // metres: reversing while towing
    glm::vec3 topCameraAngle{21.5f, -200.0f, 0.0f};  // world Euler degrees of the towing view
    EventHook onAttach;                              // invoked once the trailer is joined

    static void Describe(TypeRegistry& registry);

protected:
    void OnAttached() override;
};

}  // namespace dd
