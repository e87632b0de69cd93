// TexturePattern: a procedural image described in content ("type": "TexturePattern") — checker,
// stripes, noise or a gradient between two colours, a facade's grid of framed windows, or a line of
// capitals (a sign's label, in PixelFont) — drawn once
// into a Texture when a texture path has no PNG file but a pattern file. Read by TextureLoader; not kept
// after drawing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Asset.h"
#include "platform/engine/object/CodecFwd.h"

namespace dd {

class Texture;
class TypeRegistry;

enum class PatternKind { Checker, Stripes, Noise, Gradient, Windows, Label };

template <>
struct EnumNames<PatternKind> {
    static constexpr std::array<std::string_view, 6> names{"Checker",  "Stripes", "Noise",
                                                           "Gradient", "Windows", "Label"};
};

class TexturePattern : public Asset {
public:
    PatternKind pattern = PatternKind::Checker;
    static constexpr int kMaxSide = 4096;  // the most pixels, and cells, along a side

    int width = 64;  // pixels
    int height = 64;
    int cells = 8;  // checker squares per side, stripes across, or noise features across (the image tiles)
    Color colorA{1.0f, 1.0f, 1.0f, 1.0f};  // first square, first stripe, top of the gradient, low noise
    Color colorB{0.0f, 0.0f, 0.0f, 1.0f};
    int seed = 0;  // noise only

    // Windows: `cells` bays across and `rows` down, each a wall (colorA) with one pane of glass (colorB,
    // brighter towards its top) in a frame (frameColor) `frame` pixels wide, split by `mullions` upright
    // bars, over a sill. `window` is the pane's rectangle in its bay: left, top, right, bottom, 0..1.
    int rows = 1;
    Color frameColor{0.9f, 0.9f, 0.88f, 1.0f};
    glm::vec4 window{0.2f, 0.2f, 0.8f, 0.75f};
    int frame = 2;
    int mullions = 0;

    // Label: `text` in colorB on colorA, centred, its pixels as large as fit inside a margin of an eighth of
    // the height.
    std::string text;

    // Fills `texture` with the pattern (size and cells clamped to 1..kMaxSide, as content is read).
    void Draw(Texture& texture) const;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
