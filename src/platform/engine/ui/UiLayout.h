// UiLayout: the geometry shared by drawing and hit-testing of the canvas UI. A UI object's UiSpace is its
// rectangle in layout space (canvas units, y up) plus the map from that space to window pixels (top-left
// origin), worked out from its canvas down through each RectTransform. Stateless; main thread only.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/math/Color.h"

namespace dd {

class Canvas;
class GameObject;
class Graphic;
class Texture;
class World;
struct UiDrawList;

// A rectangle in window pixels: min is the top-left corner.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
};

struct UiSpace {
    glm::vec2 min{0.0f};    // the object's rectangle in layout space (bottom left)
    glm::vec2 max{0.0f};    // (top right)
    glm::vec2 scale{1.0f};  // layout space to window pixels: p * scale + offset (scale.y < 0: y flips)
    glm::vec2 offset{0.0f};
    // A turned object (or one inside a turned parent) is then turned on screen: the window point
    // `turnFrom` goes to `turnTo` and the rest turns about it by the cosine and sine `turn`.
    glm::vec2 turn{1.0f, 0.0f};
    glm::vec2 turnFrom{0.0f};
    glm::vec2 turnTo{0.0f};

    bool operator==(const UiSpace&) const = default;
    bool Turned() const { return turn.y != 0.0f || turn.x != 1.0f; }
    glm::vec2 ToWindow(glm::vec2 p) const { return p * scale + offset; }
    // The rectangle before the turn: drawn as it is for an object that is not turned.
    UiRect WindowRect() const;
    // Where a point of the unturned window rectangle lands on screen, and back.
    glm::vec2 TurnOnScreen(glm::vec2 p) const;
    glm::vec2 TurnBack(glm::vec2 screenPoint) const;
    // Whether a screen point falls on the object as drawn (turned with it).
    bool Contains(glm::vec2 screenPoint) const;
    // One quad from its layout-space corners (bottom left, top right) with the texture coordinates of its
    // top-left and bottom-right corners.
    void AddQuad(UiDrawList& out, glm::vec2 low, glm::vec2 high, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                 const Texture* texture, Color color) const;
};

class UiLayout {
public:
    // The enabled canvases on active root objects of the loaded scenes, back to front: by sortingOrder,
    // then active scene before the persistent objects, then root order. `out` is reused.
    static void Canvases(World& world, std::vector<Canvas*>& out);
    static UiSpace CanvasSpace(const Canvas& canvas);
    // A child's space from its parent's: placed by its RectTransform, or the parent's rectangle without one.
    static UiSpace ChildSpace(const UiSpace& parent, const GameObject& child);
    // The space of an object on an enabled canvas (its root carries the Canvas), or nothing.
    static std::optional<UiSpace> SpaceOf(const GameObject& object);
    // The front-most active, enabled graphic that catches pointers at a window point, or null.
    static Graphic* RaycastAt(World& world, glm::vec2 windowPoint);
};

}  // namespace dd
