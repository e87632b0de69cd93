// The pattern formulas, evaluated per pixel centre.
#include "platform/engine/render/TexturePattern.h"

#include <algorithm>
#include <cmath>

#include <stb_perlin.h>

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Texture.h"

namespace dd {
namespace {

uint8_t Channel(float a, float b, float t) {
    return static_cast<uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TexturePattern::Draw(Texture& texture) const {
    const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide),
              n = std::clamp(cells, 1, kMaxSide);
    texture.width = w;
    texture.height = h;
    texture.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Position in cells, from the top left.
            const float cx = (x + 0.5f) * n / w, cy = (y + 0.5f) * n / h;
            float t = 0.0f;  // 0 = colorA, 1 = colorB
            switch (pattern) {
                case PatternKind::Checker:
                    t = static_cast<float>((static_cast<int>(cx) + static_cast<int>(cy)) % 2);
                    break;
                case PatternKind::Stripes:
                    t = static_cast<float>(static_cast<int>(cx) % 2);
                    break;
                case PatternKind::Gradient:
                    t = (y + 0.5f) / h;
                    break;
                case PatternKind::Noise: {
                    // Two octaves that wrap at the image's edges, so the texture tiles without seams.
                    const auto s = static_cast<unsigned char>(seed);
                    const float v = stb_perlin_noise3_wrap_nonpow2(cx, cy, 0.0f, n, n, 0, s) +
                                    0.5f * stb_perlin_noise3_wrap_nonpow2(2 * cx, 2 * cy, 0.0f, 2 * n, 2 * n, 0, s);
                    t = std::clamp(0.5f + v / 1.5f, 0.0f, 1.0f);
                    break;
                }
            }
            uint8_t* p = &texture.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = Channel(colorA.r, colorB.r, t);
            p[1] = Channel(colorA.g, colorB.g, t);
            p[2] = Channel(colorA.b, colorB.b, t);
            p[3] = Channel(colorA.a, colorB.a, t);
        }
    ++texture.version;
}

void TexturePattern::Describe(TypeRegistry& registry) {
    registry.Record<TexturePattern>("TexturePattern")
        .Field("pattern", &TexturePattern::pattern)
        .Field("width", &TexturePattern::width, 1, TexturePattern::kMaxSide)
        .Field("height", &TexturePattern::height, 1, TexturePattern::kMaxSide)
        .Field("cells", &TexturePattern::cells, 1, TexturePattern::kMaxSide)
        .Field("colorA", &TexturePattern::colorA)
        .Field("colorB", &TexturePattern::colorB)
        .Field("seed", &TexturePattern::seed);
}

}  // namespace dd
