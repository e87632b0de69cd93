// EventSystem: the pointer input of the UI. The window (mouse as pointer 0, each touch a pointer of its own)
// and the script runner queue pointer events at any time; Dispatch hands them out in frame step 1, in order:
// a press goes to the front-most handler under it, drags and the release to the handler that took it.
#pragma once

#include <glm/vec2.hpp>

namespace dd {

class PointerHandler;
class World;

class EventSystem {
public:
    static void PointerDown(int pointerId, glm::vec2 windowPixels);
    static void PointerMove(int pointerId, glm::vec2 windowPixels);
    static void PointerUp(int pointerId, glm::vec2 windowPixels);

    // Frame step 1 (the world's input hook): delivers the queued events to the UI of `world`.
    static void Dispatch(World& world);

    // The handler that a press at a window point would reach: the nearest enabled handler on or above
    // the front-most graphic there, or null (nothing there, or a graphic without a handler blocks it).
    static PointerHandler* HandlerAt(World& world, glm::vec2 windowPixels);

    // Forgets queued events and held pointers (a new world, a test).
    static void Reset();
};

}  // namespace dd
