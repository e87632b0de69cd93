// The pattern formulas, evaluated per pixel centre.
#include "platform/engine/render/TexturePattern.h"

#include <algorithm>
#include <cmath>

#include <stb_perlin.h>

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/PixelFont.h"
#include "platform/engine/render/Texture.h"

namespace dd {
namespace {

// Computes procedural images pixel by pixel into a texture's RGBA8 buffer. Draw sizes the buffer
// first, then takes one of three ways: DrawLabel for text, WindowsPixel for facades, or a blend
// factor between the two colours for the other patterns. Colours stay floating point until Store
// writes them as bytes. Each way ends by raising the texture's version, without which the renderer
// would not know to upload the new pixels.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colour of pixel (x, y) of a Windows pattern whose bays are `bayW` x `bayH` pixels.
Color WindowsPixel(const TexturePattern& p, int x, int y, float bayW, float bayH) {
    const float bx = std::fmod(x + 0.5f, bayW), by = std::fmod(y + 0.5f, bayH);  // pixels into the bay
    // The window's four numbers are fractions of the bay: left, top, right, bottom. In a 64 pixel
    // bay, 0.25 to 0.75 puts the pane at 16 to 48, and a frame of 2 surrounds it from 14 to 50.
    const float left = p.window.x * bayW, top = p.window.y * bayH, right = p.window.z * bayW,
                bottom = p.window.w * bayH, f = static_cast<float>(std::max(p.frame, 0));
    const bool inFrame = bx >= left - f && bx < right + f && by >= top - f && by < bottom + f;
    // The sill sits right under the frame, one frame width wider on each side and two high: in
    // that same bay, x from 12 to 52 and y from 50 to 54. With a frame of 0 it vanishes.
    const bool inSill = bx >= left - 2 * f && bx < right + 2 * f && by >= bottom + f && by < bottom + 3 * f;
    if (!inFrame) return inSill ? p.frameColor : p.colorA;
    if (bx < left || bx >= right || by < top || by >= bottom) return p.frameColor;
    // Mullions: upright bars, `frame` wide, centred on equal divisions of the pane.
    const float pane = (right - left) / static_cast<float>(p.mullions + 1);
    // One mullion in a pane from 16 to 48 is centred at 32 and, with a frame of 2, covers 31 to
    // 33.
    for (int m = 1; m <= p.mullions; ++m) {
        const float centre = left + m * pane;
        if (bx >= centre - f * 0.5f && bx < centre + f * 0.5f) return p.frameColor;
    }
    // The lower limit of 1 avoids dividing by zero when the pane has no height.
    const float height = (by - top) / std::max(bottom - top, 1.0f);  // 0 at the pane's top
    // The glass starts 35% of the way to a default Color at the top and reaches plain colorB at a
    // height of 0.625, where the factor gets to 1.
    return Mix(Mix(p.colorB, Color{}, 0.35f), p.colorB, std::min(1.0f, height * 1.6f));
}

// Clamps first, as a value outside 0 to 1 would not fit the byte; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Store(uint8_t* p, const Color& c) {
    p[0] = Channel(c.r);
    p[1] = Channel(c.g);
    p[2] = Channel(c.b);
    p[3] = Channel(c.a);
}

// Clips the square to the image, so callers may pass corners that lie outside it.
void Fill(Texture& t, int x0, int y0, int size, const Color& c) {
    for (int y = std::max(y0, 0); y < std::min(y0 + size, t.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + size, t.width); ++x)
            Store(&t.pixels[(static_cast<size_t>(y) * t.width + x) * 4], c);
}

// The label's characters over its background, each font pixel a `scale` x `scale` block.
void DrawLabel(const TexturePattern& p, Texture& t) {
    for (int y = 0; y < t.height; ++y) Fill(t, 0, y, t.width, p.colorA);
    const int count = static_cast<int>(p.text.size());
    if (count == 0) return;
    // The margin is an eighth of the height on every side, 8 pixels for a height of 64. The last
    // character needs no gap after it, hence the -1.
    const int margin = t.height / 8, columns = count * PixelFont::kAdvance - 1;
    // The largest whole scale that fits both ways. Text too long even at 1 keeps that scale, so
    // left turns negative, Fill clips the start and the loop below stops at the right edge.
    const int scale =
        std::max(1, std::min((t.width - 2 * margin) / columns, (t.height - 2 * margin) / PixelFont::kHeight));
    const int left = (t.width - columns * scale) / 2, top = (t.height - PixelFont::kHeight * scale) / 2;
    for (int i = 0; i < count && left + i * PixelFont::kAdvance * scale < t.width; ++i) {
        // A row's highest glyph bit is its leftmost column, so gx counts down from kWidth - 1.
        const PixelFont::Rows rows = PixelFont::Glyph(p.text[i]);
        for (int gy = 0; gy < PixelFont::kHeight; ++gy)
            for (int gx = 0; gx < PixelFont::kWidth; ++gx)
                if ((rows[gy] >> (PixelFont::kWidth - 1 - gx)) & 1)
                    Fill(t, left + (i * PixelFont::kAdvance + gx) * scale, top + gy * scale, scale, p.colorB);
    }
}

}  // namespace

void TexturePattern::Draw(Texture& texture) const {
    // Clamping to at least 1 keeps the divisions by w, h and n below from meeting a zero.
    const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide),
              n = std::clamp(cells, 1, kMaxSide);
    texture.width = w;
    texture.height = h;
    texture.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (pattern == PatternKind::Label) {
        DrawLabel(*this, texture);
        ++texture.version;
        return;
    }
    if (pattern == PatternKind::Windows) {
        // Bays may be a fraction of a pixel off whole sizes, such as 100 pixels over 3 cells, so
        // WindowsPixel takes them as floats.
        const float bayW = static_cast<float>(w) / n, bayH = static_cast<float>(h) / std::clamp(rows, 1, kMaxSide);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Store(&texture.pixels[(static_cast<size_t>(y) * w + x) * 4], WindowsPixel(*this, x, y, bayW, bayH));
        ++texture.version;
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Position in cells, from the top left.
            const float cx = (x + 0.5f) * n / w, cy = (y + 0.5f) * n / h;
            float t = 0.0f;  // 0 = colorA, 1 = colorB
            switch (pattern) {
                case PatternKind::Checker:
                    // Neighbouring cells differ by one in the sum, so they alternate: cell (1, 0)
                    // gives colorB and (1, 1) colorA. The coordinates are positive, so the casts
                    // round down.
                    t = static_cast<float>((static_cast<int>(cx) + static_cast<int>(cy)) % 2);
                    break;
                case PatternKind::Stripes:
                    t = static_cast<float>(static_cast<int>(cx) % 2);
                    break;
                case PatternKind::Gradient:
                    // Sampled at pixel centres, so neither end colour is quite reached: a height
                    // of 4 runs from 0.125 to 0.875.
                    t = (y + 0.5f) / h;
                    break;
                case PatternKind::Windows:  // drawn above
                case PatternKind::Label:
                    break;
                case PatternKind::Noise: {
                    // Two octaves that wrap at the image's edges, so the texture tiles without seams.
                    const auto s = static_cast<unsigned char>(seed);
                    // The second octave has twice the frequency and so must wrap at 2 * n to
                    // repeat at the same edge. The seed keeps only its low eight bits, so 257
                    // draws the same as 1.
                    const float v = stb_perlin_noise3_wrap_nonpow2(cx, cy, 0.0f, n, n, 0, s) +
                                    0.5f * stb_perlin_noise3_wrap_nonpow2(2 * cx, 2 * cy, 0.0f, 2 * n, 2 * n, 0, s);
                    // Dividing by the summed weights, 1 + 0.5, scales the octaves together; 0.3
                    // gives 0.7, and anything beyond 0.75 either way is cut to a pure colour.
                    t = std::clamp(0.5f + v / 1.5f, 0.0f, 1.0f);
                    break;
                }
            }
            Store(&texture.pixels[(static_cast<size_t>(y) * w + x) * 4], Mix(colorA, colorB, t));
        }
    ++texture.version;
}

void TexturePattern::Describe(TypeRegistry& registry) {
    // The limits for width, height, cells and rows match the clamps in Draw, so change both
    // together.
    registry.Record<TexturePattern>("TexturePattern")
        .Field("pattern", &TexturePattern::pattern)
        .Field("width", &TexturePattern::width, 1, TexturePattern::kMaxSide)
        .Field("height", &TexturePattern::height, 1, TexturePattern::kMaxSide)
        .Field("cells", &TexturePattern::cells, 1, TexturePattern::kMaxSide)
        .Field("colorA", &TexturePattern::colorA)
        .Field("colorB", &TexturePattern::colorB)
        .Field("seed", &TexturePattern::seed)
        .Field("rows", &TexturePattern::rows, 1, TexturePattern::kMaxSide)
        .Field("frameColor", &TexturePattern::frameColor)
        .Field("window", &TexturePattern::window)
        .Field("frame", &TexturePattern::frame, 0, 64)
        .Field("mullions", &TexturePattern::mullions, 0, 16)
        .Field("text", &TexturePattern::text);
}

}  // namespace dd
