// PointerHandler: a UI component that takes presses — buttons and the on-screen controls. The event
// system gives a pointer that goes down on its object (or on a graphic inside it) to the nearest handler
// up the tree; that handler then gets the pointer's drags and its release, wherever they happen.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

struct PointerEvent {
    int pointerId = 0;         // 0 is the mouse; touches carry their finger's id
    glm::vec2 position{0.0f};  // window pixels, top-left origin
    bool over = false;         // on release: it happened over the handler that took the press
};

class PointerHandler : public Behaviour {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

    // Registered before the handlers, which name it as their base.
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
