// Packing glyphs with stb_truetype's packer into the smallest square texture that holds them.
#include "platform/engine/ui/FontAtlas.h"

#include <stb_truetype.h>

namespace dd {
namespace {

// Symbols that UI labels use as icons: arrows, restart, stars, gear, note, tick, cross, play triangles.
constexpr uint32_t kSymbols[] = {0x2190, 0x2191, 0x2192, 0x2193, 0x21BB, 0x2605, 0x2606, 0x2699,
                                 0x266A, 0x2713, 0x2715, 0x25B6, 0x25C0, 0x20AC, 0x2022, 0x2026};

}  // namespace

// Gathers the codepoints the font has, packs them into ever larger squares until they fit, then
// copies the result into the texture, the glyph tables and the line metrics.
std::unique_ptr<FontAtlas> FontAtlas::Build(const unsigned char* fontData, const stbtt_fontinfo& info, int pixelSize) {
    std::vector<int> codepoints;
    // The gap 0x7F to 0x9F holds control codes, which have nothing to draw.
    for (uint32_t c = kFirst; c <= kLast; ++c)
        if (c < 0x7F || c >= 0xA0) codepoints.push_back(static_cast<int>(c));
    for (uint32_t c : kSymbols) codepoints.push_back(static_cast<int>(c));
    // Codepoints the font lacks are dropped so that Find answers null for them; the space is kept
    // regardless.
    std::erase_if(codepoints, [&](int c) { return c != ' ' && stbtt_FindGlyphIndex(&info, c) == 0; });

    // Runs parallel to codepoints, so it is sized only after the erase.
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<unsigned char> coverage;
    int side = 128;
    // Every try starts over on a blank bitmap, with sides 128, 256 and so on up to 4096.
    for (;; side *= 2) {
        if (side > 4096) return nullptr;
        coverage.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context context;
        // Stride 0 means tightly packed rows; the one pixel of padding keeps neighbouring glyphs
        // from bleeding into each other when sampled.
        if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, 1, nullptr)) return nullptr;
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(pixelSize);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        const bool fits = stbtt_PackFontRanges(&context, fontData, 0, &range, 1) != 0;
        // Runs before the test so that the packer's memory is released on a failed try too.
        stbtt_PackEnd(&context);
        if (fits) break;
    }

    auto atlas = std::make_unique<FontAtlas>();
    Texture& t = atlas->_texture;
    t.width = t.height = side;
    t.pixels.assign(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) t.pixels[i * 4 + 3] = coverage[i];

    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.uvMin = glm::vec2(p.x0, p.y0) / static_cast<float>(side);
        g.uvMax = glm::vec2(p.x1, p.y1) / static_cast<float>(side);
        g.boxMin = {p.xoff, p.yoff};
        g.boxMax = {p.xoff2, p.yoff2};
        g.advance = p.xadvance;
        const auto c = static_cast<uint32_t>(codepoints[i]);
        // No codepoint gathered lies below kFirst, so the subtraction cannot wrap: 'A' (0x41)
        // lands at index 33.
        if (c <= kLast) {
            atlas->_latin[c - kFirst] = g;
            atlas->_hasLatin[c - kFirst] = true;
        } else {
            atlas->_symbols.emplace_back(c, g);
        }
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    atlas->_ascent = ascent * scale;
    // The font gives descent as a negative number: with ascent 1900, descent -500, line gap 100
    // and pixel size 24, the scale is 0.01, giving 19 above, 5 below and a line height of 25.
    atlas->_descent = -descent * scale;
    atlas->_lineHeight = (ascent - descent + lineGap) * scale;
    return atlas;
}

// The returned pointer refers into this atlas and must not outlive it.
const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    if (codepoint >= kFirst && codepoint <= kLast)
        return _hasLatin[codepoint - kFirst] ? &_latin[codepoint - kFirst] : nullptr;
    for (const auto& [c, glyph] : _symbols)
        if (c == codepoint) return &glyph;
    return nullptr;
}

}  // namespace dd
