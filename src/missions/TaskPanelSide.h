// TaskPanelSide: opens the task panel at the top of the screen on the side away from the current guide marker, so
// the marker and its beam of light stay in sight while the panel is up; centred when no marker is in view. Uses
// OnEnable (the panel opening). Owned by the task panel's object, whose RectTransform it anchors (its open and close
// animations move it up and down only).
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class TaskPanelSide : public Behaviour {
public:
    float margin = 0.02f;  // fraction of the screen's width between the panel and the screen's side

    void OnEnable() override;

    static void Describe(TypeRegistry& registry);

private:
    // Where the main camera sees the current marker across the screen: -1 left edge .. 1 right edge, or 0 when
    // there is no marker or it is behind the camera.
    static float MarkerAcross();
};

}  // namespace dd
