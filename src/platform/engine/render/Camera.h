// Camera: a perspective view from its object's pose (looking along the object's forward, +z), which
// the chase camera or a scene places. Uses OnEnable/OnDisable to join the list of cameras; owned by its
// GameObject. The renderer draws through Camera::main().
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000.0f;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera; null
    // when no camera is enabled.
    static Camera* main();

    // World (engine axes, left-handed) to GL's right-handed view space, which looks down -z.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
