// UiDrawList: what the canvas UI wants drawn this frame, in draw order (back to front), in window
// pixels with the origin at the top left. The UI fills it after LateUpdate; the renderer draws it
// over the 3D scene. Reused every frame, so it allocates only while it grows.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/math/Color.h"

namespace dd {

class Texture;

struct UiQuad {
    glm::vec2 min;                // top-left corner, window pixels
    glm::vec2 max;                // bottom-right corner
    glm::vec2 uvMin{0.0f, 0.0f};  // texture coordinates of min (0,0 = top left of the image)
    glm::vec2 uvMax{1.0f, 1.0f};
    const Texture* texture = nullptr;  // null: plain colour
    Color color;                       // multiplies the texture, alpha included
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace dd
