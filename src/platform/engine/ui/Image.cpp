// Quads of an image: one for a stretched picture, nine for a sliced one, each cut at the fill edge.
#include "platform/engine/ui/Image.h"

#include <algorithm>

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {
namespace {

// A layout-space cell (bottom left, top right) with its texture corners, cut to end at `limit`.
void AddCut(const UiSpace& space, UiDrawList& out, glm::vec2 low, glm::vec2 high, glm::vec2 uvTopLeft,
            glm::vec2 uvBottomRight, glm::vec2 limit, const Texture* texture, Color color) {
    if (high.x <= low.x || high.y <= low.y || low.x >= limit.x || low.y >= limit.y) return;
    if (high.x > limit.x) {
        const float t = (limit.x - low.x) / (high.x - low.x);
        uvBottomRight.x = uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * t;
        high.x = limit.x;
    }
    if (high.y > limit.y) {
        const float t = (limit.y - low.y) / (high.y - low.y);  // kept from the bottom up
        uvTopLeft.y = uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * t;
        high.y = limit.y;
    }
    space.AddQuad(out, low, high, uvTopLeft, uvBottomRight, texture, color);
}

}  // namespace

void Image::Awake() {
    if (sprite) sprite->GetTexture();
}

bool Image::Changed() {
    Look now;
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (texture && texture->width > 0 && texture->height > 0) {
        now.texture = texture;
        now.textureSize = {texture->width, texture->height};
        now.pixels = sprite->PixelRect();
        now.border = sprite->SliceBorder();
    }
    now.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    now.fillMethod = fillMethod;
    const bool changed = !(now == _look);
    _look = now;
    return changed;
}

void Image::Layout(const UiSpace& space, Color c, UiDrawList& out) {
    const glm::vec2 low = space.min, high = space.max;
    if (_look.fill <= 0.0f || high.x <= low.x || high.y <= low.y) return;
    glm::vec2 limit = high;
    if (_look.fillMethod == FillMethod::Horizontal) limit.x = low.x + (high.x - low.x) * _look.fill;
    else limit.y = low.y + (high.y - low.y) * _look.fill;

    const Texture* texture = _look.texture;
    if (!texture) {
        AddCut(space, out, low, high, {0, 0}, {1, 1}, limit, nullptr, c);
        return;
    }
    const glm::vec2 size = _look.textureSize;
    const glm::vec4 px = _look.pixels;
    const glm::vec2 uv0 = glm::vec2(px.x, px.y) / size;                // top left
    const glm::vec2 uv1 = glm::vec2(px.x + px.z, px.y + px.w) / size;  // bottom right
    const glm::vec4 b = _look.border;                                  // left, bottom, right, top
    if (b == glm::vec4(0.0f)) {
        AddCut(space, out, low, high, uv0, uv1, limit, texture, c);
        return;
    }
    // One texture pixel of border is one canvas unit; a rectangle smaller than its borders shrinks them.
    const float kx = b.x + b.z > 0.0f ? std::min(1.0f, (high.x - low.x) / (b.x + b.z)) : 1.0f;
    const float ky = b.y + b.w > 0.0f ? std::min(1.0f, (high.y - low.y) / (b.y + b.w)) : 1.0f;
    const float xs[4] = {low.x, low.x + b.x * kx, high.x - b.z * kx, high.x};
    const float us[4] = {uv0.x, uv0.x + b.x / size.x, uv1.x - b.z / size.x, uv1.x};
    const float ys[4] = {low.y, low.y + b.y * ky, high.y - b.w * ky, high.y};  // bottom up
    const float vs[4] = {uv1.y, uv1.y - b.y / size.y, uv0.y + b.w / size.y, uv0.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddCut(space, out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, limit,
                   texture, c);
}

void Image::Describe(TypeRegistry& registry) {
    registry.Component<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod);
}

}  // namespace dd
