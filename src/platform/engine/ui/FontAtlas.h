// FontAtlas: one font rasterised at one pixel size into a single texture (white, coverage in alpha), with
// the placement of each glyph. Built once per size when a text first needs it (at load), then read every
// frame by Text. Owned by its Font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/render/Texture.h"

struct stbtt_fontinfo;

namespace dd {

struct Glyph {
    glm::vec2 uvMin{0.0f};  // texture corners (top left, bottom right)
    glm::vec2 uvMax{0.0f};
    glm::vec2 boxMin{0.0f};  // the glyph's box from the pen on the baseline, pixels, y down
    glm::vec2 boxMax{0.0f};
    float advance = 0.0f;  // pen movement, pixels
};

class FontAtlas {
public:
    // Null when the glyphs do not fit the largest texture (a huge size).
    static std::unique_ptr<FontAtlas> Build(const unsigned char* fontData, const stbtt_fontinfo& info, int pixelSize);

    const Glyph* Find(uint32_t codepoint) const;  // null when the font has no such glyph
    const Texture& texture() const { return _texture; }
    float ascent() const { return _ascent; }    // pixels above the baseline
    float descent() const { return _descent; }  // pixels below it (positive)
    float lineHeight() const { return _lineHeight; }

private:
    static constexpr uint32_t kFirst = 0x20, kLast = 0xFF;  // printable ASCII and Latin-1
    Texture _texture;
    std::array<Glyph, kLast - kFirst + 1> _latin{};
    std::array<bool, kLast - kFirst + 1> _hasLatin{};
    std::vector<std::pair<uint32_t, Glyph>> _symbols;  // the few icon glyphs beyond Latin-1
    float _ascent = 0.0f, _descent = 0.0f, _lineHeight = 0.0f;
};

}  // namespace dd
