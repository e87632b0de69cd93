// Choosing the task panel's side.
#include "missions/TaskPanelSide.h"

#include <glm/glm.hpp>

#include "missions/GuideMarker.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {

// Sets the panel's horizontal anchors and pivot when it opens. MarkerAcross projects the current
// guide marker through the main camera, and the sign of its result picks the side. The choice is
// made once per opening, so a marker that moves across the view later does not make the panel
// jump.
void TaskPanelSide::OnEnable() {
    auto* place = gameObject().GetComponent<RectTransform>();
    if (!place) return;
    const float across = MarkerAcross();
    // A marker on the left puts the panel on the right, and the other way round.
    const float side = across < 0.0f ? 1.0f : (across > 0.0f ? 0.0f : 0.5f);
    // With a margin of 0.02 the left side gives 0.02 and the right side 0.98. Comparing floats
    // exactly is fine here, as side holds one of three literals.
    const float anchor = side == 0.5f ? 0.5f : (side == 0.0f ? margin : 1.0f - margin);
    place->anchorMin.x = anchor;
    place->anchorMax.x = anchor;
    // The pivot matches the side, so the panel's own outer edge sits on the anchor and its width
    // extends inwards.
    place->pivot.x = side;
}

float TaskPanelSide::MarkerAcross() {
    const GuideMarker* marker = GuideMarker::Current();
    const Camera* camera = Camera::main();
    // Returning 0 leads to the centred panel; the height test also keeps the division below from
    // dividing by zero.
    if (!marker || !camera || Screen::height <= 0) return 0.0f;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const glm::vec4 clip =
        camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(marker->transform().position(), 1.0f);
    // Dividing by a negative w would mirror a point behind the camera to the wrong side.
    if (clip.w <= 0.0f) return 0.0f;
    // A marker off to the side still chooses one: 1.7 becomes 1, and the panel goes left.
    return glm::clamp(clip.x / clip.w, -1.0f, 1.0f);
}

void TaskPanelSide::Describe(TypeRegistry& registry) {
    registry.Component<TaskPanelSide>("TaskPanelSide").Field("margin", &TaskPanelSide::margin);
}

}  // namespace dd
