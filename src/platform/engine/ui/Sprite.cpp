// Shapes are rasterised from signed distances (pixels, negative inside) with one pixel of smoothing.
#include "platform/engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * h);
}

// Distance to a closed polygon, negative inside (even-odd rule).
template <size_t N>
float PolygonDistance(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// p: from the texture's centre, y up.
float ShapeDistance(const Sprite& s, glm::vec2 p) {
    const glm::vec2 half = s.size * 0.5f;
    const float r = std::min(half.x, half.y);
    switch (s.shape) {
        case SpriteShape::RoundedRect:
            return RoundedBoxDistance(p, half, s.radius);
        case SpriteShape::Button:  // the face, above the room its shadow takes
            return RoundedBoxDistance(p - glm::vec2(0.0f, s.shade * 0.5f), half - glm::vec2(0.0f, s.shade * 0.5f),
                                      s.radius);
        case SpriteShape::Circle:
            return glm::length(p) - r;
        case SpriteShape::Triangle:
            return PolygonDistance(p, std::array<glm::vec2, 3>{glm::vec2(0, half.y), glm::vec2(half.x, -half.y),
                                                               glm::vec2(-half.x, -half.y)});
        case SpriteShape::Star: {
            std::array<glm::vec2, 10> points;
            for (size_t i = 0; i < points.size(); ++i) {
                const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
                const float k = i % 2 == 0 ? r : r * 0.45f;
                points[i] = glm::vec2(std::cos(a), std::sin(a)) * k;
            }
            return PolygonDistance(p, points);
        }
        case SpriteShape::SteeringWheel: {
            const float rim = s.thickness > 0.0f ? s.thickness : r * 0.16f;
            const float ring = std::abs(glm::length(p) - (r - rim * 0.5f)) - rim * 0.5f;
            const float hub = glm::length(p) - r * 0.24f;
            // Spokes to the left, the right and down, as on a car's wheel.
            const float spoke = std::min({SegmentDistance(p, {0, 0}, {-r, 0}), SegmentDistance(p, {0, 0}, {r, 0}),
                                          SegmentDistance(p, {0, 0}, {0, -r})}) -
                                rim * 0.4f;
            return std::min({ring, hub, spoke});
        }
        case SpriteShape::None:
            break;
    }
    return 1.0f;
}

// A button's pixel, given the distance `d` of p to its face: the face (white, its rim darker, so the
// image's colour tints both) over a soft black shadow, the face moved down by `shade`.
void PaintButton(const Sprite& s, glm::vec2 p, float d, uint8_t* pixel) {
    constexpr float kRim = 0.62f, kShadow = 0.45f;
    const glm::vec2 half = s.size * 0.5f - glm::vec2(0.0f, s.shade * 0.5f);
    const float soft = std::max(1.0f, s.shade * 0.5f);
    const float shadow =
        kShadow *
        std::clamp(0.5f - RoundedBoxDistance(p + glm::vec2(0.0f, s.shade * 0.5f), half, s.radius) / soft, 0.0f, 1.0f);
    const float face = std::clamp(0.5f - d, 0.0f, 1.0f);
    const float inside = std::clamp(0.5f - (d + s.thickness), 0.0f, 1.0f);  // 0 on the rim
    const float alpha = face + shadow * (1.0f - face);
    const float light = alpha > 0.0f ? face * (kRim + (1.0f - kRim) * inside) / alpha : 0.0f;
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = static_cast<uint8_t>(std::lround(light * 255.0f));
    pixel[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

std::unique_ptr<Texture> DrawShape(const Sprite& s) {
    auto texture = std::make_unique<Texture>();
    texture->width = std::max(1, static_cast<int>(s.size.x));
    texture->height = std::max(1, static_cast<int>(s.size.y));
    texture->pixels.assign(static_cast<size_t>(texture->width) * texture->height * 4, 255);
    const float turn = glm::radians(s.angle);
    const float c = std::cos(turn), sn = std::sin(turn);
    // A frame or ring keeps the shape's outer edge and hollows it out (the wheel draws its own rim).
    const bool outline = s.thickness > 0.0f && s.shape != SpriteShape::SteeringWheel && s.shape != SpriteShape::Button;
    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) {
            const glm::vec2 p(x + 0.5f - texture->width * 0.5f, texture->height * 0.5f - (y + 0.5f));
            // Sampling the unturned shape at p turned back draws the shape turned clockwise.
            const glm::vec2 q(p.x * c - p.y * sn, p.x * sn + p.y * c);
            float d = ShapeDistance(s, q);
            uint8_t* pixel = &texture->pixels[(static_cast<size_t>(y) * texture->width + x) * 4];
            if (s.shape == SpriteShape::Button) {
                PaintButton(s, q, d, pixel);
                continue;
            }
            if (outline) d = std::abs(d + s.thickness * 0.5f) - s.thickness * 0.5f;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    return texture;
}

}  // namespace

const Texture* Sprite::GetTexture() {
    if (texture || shape == SpriteShape::None) return texture;
    if (!_drawn) _drawn = DrawShape(*this);
    return _drawn.get();
}

glm::vec4 Sprite::PixelRect() {
    const Texture* t = GetTexture();
    if ((rect.z > 0.0f && rect.w > 0.0f) || !t) return rect;
    return {0.0f, 0.0f, static_cast<float>(t->width), static_cast<float>(t->height)};
}

glm::vec4 Sprite::SliceBorder() const {
    // A panel or button stretches without bending its corners, thickening its frame or deepening its shadow.
    if ((shape != SpriteShape::RoundedRect && shape != SpriteShape::Button) || border != glm::vec4(0.0f)) return border;
    const float drop = shape == SpriteShape::Button ? shade : 0.0f;
    const float corner = std::min({std::max(radius, thickness), size.x * 0.5f, (size.y - drop) * 0.5f});
    return {corner, corner + drop, corner, corner};
}

void Sprite::Describe(TypeRegistry& registry) {
    registry.Record<Sprite>("Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("border", &Sprite::border)
        .Field("shape", &Sprite::shape)
        .Field("size", &Sprite::size)
        .Field("radius", &Sprite::radius)
        .Field("thickness", &Sprite::thickness)
        .Field("angle", &Sprite::angle)
        .Field("shade", &Sprite::shade);
}

}  // namespace dd
