// Glyph quads of the label's lines, laid out when the label changes; the lines are broken again only when the
// text, the width or the size changes, so a label costs no allocation per frame.
#include "platform/engine/ui/Text.h"

#include <limits>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {

void Text::Awake() {
    if (!font) font = Resources::LoadAsset<Font>(kDefaultFont);
    if (font) font->Atlas(fontSize);
}

// Marks the label changed even when the new string equals the old one.
void Text::SetText(std::string_view value) {
    _text.assign(value.data(), value.size());
    _textChanged = true;
}

// Reading the change also consumes it: the look is stored and the flag cleared, so a second call
// returns false until something changes again.
bool Text::Changed() {
    const Look now{font, fontSize, alignment};
    const bool changed = _textChanged || !(now == _look);
    _look = now;
    _textChanged = false;
    return changed;
}

void Text::Layout(const UiSpace& space, Color c, UiDrawList& out) {
    const FontAtlas* atlas = font && !_text.empty() ? font->Atlas(fontSize) : nullptr;
    if (!atlas) return;
    const float width = space.max.x - space.min.x;
    // A rectangle without width does not wrap; its lines break only at newlines.
    const float maxWidth = width > 0.0f ? width : std::numeric_limits<float>::infinity();

    const std::vector<TextLine>& lines = _wrapper.Lines(*atlas, _text, maxWidth);
    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // Non-empty text yields at least one line, so the subtraction cannot wrap around. Three lines
    // with line height 40, ascent 30 and descent 10 make 2 * 40 + 40 = 120.
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * atlas->lineHeight() + atlas->ascent() + atlas->descent();
    const float top = row == 0   ? space.max.y
                      : row == 1 ? (space.min.y + space.max.y + blockHeight) * 0.5f
                                 : space.min.y + blockHeight;
    float baseline = top - atlas->ascent();
    for (const TextLine& line : lines) {
        float pen = column == 0   ? space.min.x
                    : column == 1 ? (space.min.x + space.max.x - line.width) * 0.5f
                                  : space.max.x - line.width;
        // NextCodepoint moves i past the character, so skipping a missing glyph still advances the
        // loop.
        for (size_t i = line.start; i < line.end;) {
            const Glyph* g = GlyphFor(*atlas, NextCodepoint(_text, i));
            if (!g) continue;
            // Glyph boxes measure y downwards from the baseline, so subtracting swaps their top
            // and bottom.
            const glm::vec2 low(pen + g->boxMin.x, baseline - g->boxMax.y);  // the box's bottom left, y up
            const glm::vec2 high(pen + g->boxMax.x, baseline - g->boxMin.y);
            if (high.x > low.x && high.y > low.y)
                space.AddQuad(out, low, high, g->uvMin, g->uvMax, &atlas->texture(), c);
            // Runs for glyphs with an empty box too, which draw nothing but still take room.
            pen += g->advance;
        }
        baseline -= atlas->lineHeight();
    }
}

void Text::Describe(TypeRegistry& registry) {
    // The text is registered with its setter so that a write through it raises the changed flag;
    // the plain fields are caught by the comparison in Changed.
    registry.Component<Text, Graphic>("Text")
        .Property("text", &Text::text, &Text::SetText)
        .Method("SetText", &Text::SetText)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace dd
