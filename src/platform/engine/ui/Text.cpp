// Line breaking and glyph quads. Two passes over the string (count the lines, then place them), so a
// label costs no allocation per frame.
#include "platform/engine/ui/Text.h"

#include <limits>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {
namespace {

// The code point at `i` (advanced past it); a malformed sequence reads as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

const Glyph* GlyphFor(const FontAtlas& atlas, uint32_t c) {
    const Glyph* g = atlas.Find(c);
    return g ? g : atlas.Find('?');
}

struct Line {
    size_t end;   // bytes [start, end) are shown
    size_t next;  // where the next line starts
    float width;
};

// One line from `start`: up to a newline, or broken at the last space before the text passes `maxWidth`
// (a word longer than the line is broken where it overflows).
Line NextLine(const FontAtlas& atlas, std::string_view s, size_t start, float maxWidth) {
    float pen = 0.0f;
    Line atSpace{std::string_view::npos, 0, 0.0f};
    for (size_t i = start; i < s.size();) {
        const size_t at = i;
        const uint32_t c = NextCodepoint(s, i);
        if (c == '\n') return {at, i, pen};
        const Glyph* g = GlyphFor(atlas, c);
        const float advance = g ? g->advance : 0.0f;
        if (c == ' ') {
            atSpace = {at, i, pen};
        } else if (pen + advance > maxWidth && at > start) {
            if (atSpace.end != std::string_view::npos) return atSpace;
            return {at, at, pen};
        }
        pen += advance;
    }
    return {s.size(), s.size(), pen};
}

}  // namespace

void Text::Awake() {
    if (!font) font = Resources::LoadAsset<Font>(kDefaultFont);
    if (font) font->Atlas(fontSize);
}

void Text::Draw(const UiSpace& space, UiDrawList& out) const {
    const Color c = DrawColor();
    const FontAtlas* atlas = font && !text.empty() && c.a > 0.0f ? font->Atlas(fontSize) : nullptr;
    if (!atlas) return;
    const float width = space.max.x - space.min.x;
    const float maxWidth = width > 0.0f ? width : std::numeric_limits<float>::infinity();

    int lines = 0;
    size_t start = 0;
    do {
        start = NextLine(*atlas, text, start, maxWidth).next;
        ++lines;
    } while (start < text.size());
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float blockHeight = (lines - 1) * atlas->lineHeight() + atlas->ascent() + atlas->descent();
    const float top = row == 0   ? space.max.y
                      : row == 1 ? (space.min.y + space.max.y + blockHeight) * 0.5f
                                 : space.min.y + blockHeight;
    float baseline = top - atlas->ascent();
    for (start = 0; start < text.size(); baseline -= atlas->lineHeight()) {
        const Line line = NextLine(*atlas, text, start, maxWidth);
        float pen = column == 0   ? space.min.x
                    : column == 1 ? (space.min.x + space.max.x - line.width) * 0.5f
                                  : space.max.x - line.width;
        for (size_t i = start; i < line.end;) {
            const Glyph* g = GlyphFor(*atlas, NextCodepoint(text, i));
            if (!g) continue;
            const glm::vec2 low(pen + g->boxMin.x, baseline - g->boxMax.y);  // the box's bottom left, y up
            const glm::vec2 high(pen + g->boxMax.x, baseline - g->boxMin.y);
            if (high.x > low.x && high.y > low.y)
                space.AddQuad(out, low, high, g->uvMin, g->uvMax, &atlas->texture(), c);
            pen += g->advance;
        }
        start = line.next;
    }
}

void Text::Describe(TypeRegistry& registry) {
    registry.Component<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace dd
