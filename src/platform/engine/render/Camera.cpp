// Camera choice and matrices.
#include "platform/engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/EnabledList.h"

namespace dd {

// Keeps a world's list of enabled cameras in step with their lives, picks the one to draw through,
// and computes the two matrices that FrameBuilder multiplies as projection times view.
Camera::~Camera() { EnabledList<Camera>::Remove(this); }
void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

Camera* Camera::main() {
    // The list is in enabling order, so a tagged camera wins even over untagged ones enabled
    // before it.
    for (Camera* camera : EnabledList<Camera>::Items())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return EnabledList<Camera>::First();
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own axes without its scale; flipping z turns "forward is +z" into GL's "forward is -z".
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip comes after the inverse, so it acts in camera space: a point 5 units ahead, (0, 0,
    // 5), becomes (0, 0, -5).
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::Describe(TypeRegistry& registry) {
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace dd
