// TextWrap: breaks a label's text into lines for a width — at newlines, and at spaces so that the lines
// of each paragraph come out about equally long (no word left alone on a last line) while taking no
// more lines than filling each line in turn would. A TextWrapper keeps the lines of the text, width and
// atlas it was last asked for and breaks again only when one changes, reusing its lists; each Text owns one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dd {

class FontAtlas;
struct Glyph;

struct TextLine {
    size_t start;  // bytes [start, end) are shown
    size_t end;
    float width;  // pixels from the first glyph's pen to the last one's advance
};

// The code point at `i` (advanced past it); a malformed sequence reads as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);
// The glyph drawn for `c`: its own, or the font's "?" for one it lacks; null when it has neither.
const Glyph* GlyphFor(const FontAtlas& atlas, uint32_t c);

class TextWrapper {
public:
    // The lines of `text` at most `maxWidth` pixels wide (infinite: one line per paragraph). A word wider
    // than the line is broken where it overflows, and its paragraph is filled line by line.
    const std::vector<TextLine>& Lines(const FontAtlas& atlas, std::string_view text, float maxWidth);

private:
    struct Word {
        size_t start, end;  // bytes
        float gap;          // the spaces before it, pixels
        float width;
    };
    void Wrap(std::string_view text);
    bool Balance(std::string_view s, size_t start, size_t end, size_t count);

    std::vector<TextLine> _lines;
    std::string _text;  // what the lines are of
    float _maxWidth = -1.0f;
    const FontAtlas* _atlas = nullptr;
    // Lists of Balance, kept so that breaking again allocates only when a text needs more than before.
    std::vector<Word> _words;
    std::vector<double> _reach, _cost;
    std::vector<size_t> _from;
};

}  // namespace dd
