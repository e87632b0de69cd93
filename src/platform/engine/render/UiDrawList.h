// UiDrawList: what the canvas UI wants drawn this frame, in draw order (back to front), in window
// pixels with the origin at the top left. The UI fills it after LateUpdate; the renderer draws it
// over the 3D scene. Reused every frame, so it allocates only while it grows.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/math/Color.h"

namespace dd {

class Texture;

// Turns a vector by an angle given as its cosine and sine: (c, s) as a complex number, multiplied.
inline glm::vec2 TurnBy(glm::vec2 turn, glm::vec2 d) {
    return {turn.x * d.x - turn.y * d.y, turn.y * d.x + turn.x * d.y};
}

struct UiQuad {
    glm::vec2 min;                // top-left corner, window pixels
    glm::vec2 max;                // bottom-right corner
    glm::vec2 uvMin{0.0f, 0.0f};  // texture coordinates of min (0,0 = top left of the image)
    glm::vec2 uvMax{1.0f, 1.0f};
    const Texture* texture = nullptr;  // null: plain colour
    Color color;                       // multiplies the texture, alpha included
    // A turned UI object's quads are the rectangle above turned about `pivot` (window pixels); `turn` is
    // the cosine and sine of the angle on screen (clockwise, as y points down).
    glm::vec2 turn{1.0f, 0.0f};
    glm::vec2 pivot{0.0f, 0.0f};

    bool operator==(const UiQuad&) const = default;

    // The corners top left, top right, bottom right, bottom left, where they land on screen.
    std::array<glm::vec2, 4> Corners() const {
        std::array<glm::vec2, 4> corners{min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)};
        if (turn.y == 0.0f && turn.x == 1.0f) return corners;
        for (glm::vec2& c : corners) c = pivot + TurnBy(turn, c - pivot);
        return corners;
    }
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace dd
