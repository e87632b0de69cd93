// Light: the scene's directional light (the sun), shining along its object's forward axis, casting the
// shadows of opaque meshes over what the camera sees. The renderer uses the first enabled one. Uses OnEnable/OnDisable
// to join the list of lights; owned by its GameObject.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class Light : public Behaviour {
public:
    Color color;
    float intensity = 1.0f;
    bool shadows = true;
    float shadowDistance = 120.0f;  // world units from the camera that shadows reach (where the ground is farther)

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
