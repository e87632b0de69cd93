// Line breaking: each paragraph is first filled line by line, which sets its number of lines; then its
// words are spread over that many lines so that the squared room left at the ends of the lines, the
// last one included, is least.
#include "platform/engine/ui/TextWrap.h"

#include <limits>

#include "platform/engine/ui/FontAtlas.h"

namespace dd {
namespace {

float Advance(const FontAtlas& atlas, uint32_t c) {
    const Glyph* g = GlyphFor(atlas, c);
    return g ? g->advance : 0.0f;
}

struct Filled {
    TextLine line;
    size_t next;  // where the next line starts
};

// One line from `start`: up to a newline, or broken at the last space before the text passes `maxWidth`
// (a word longer than the line is broken where it overflows).
Filled FillLine(const FontAtlas& atlas, std::string_view s, size_t start, float maxWidth) {
    float pen = 0.0f;
    Filled atSpace{{start, std::string_view::npos, 0.0f}, 0};
    for (size_t i = start; i < s.size();) {
        const size_t at = i;
        const uint32_t c = NextCodepoint(s, i);
        if (c == '\n') return {{start, at, pen}, i};
        const float advance = Advance(atlas, c);
        if (c == ' ') {
            atSpace = {{start, at, pen}, i};
        } else if (pen + advance > maxWidth && at > start) {
            if (atSpace.line.end != std::string_view::npos) return atSpace;
            return {{start, at, pen}, at};
        }
        pen += advance;
    }
    return {{start, s.size(), pen}, s.size()};
}

}  // namespace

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

const std::vector<TextLine>& TextWrapper::Lines(const FontAtlas& atlas, std::string_view text, float maxWidth) {
    if (_atlas != &atlas || _maxWidth != maxWidth || _text != text) {
        _atlas = &atlas;
        _maxWidth = maxWidth;
        _text = text;
        Wrap(text);
    }
    return _lines;
}

void TextWrapper::Wrap(std::string_view text) {
    _lines.clear();
    size_t start = 0;
    do {
        const size_t first = _lines.size();
        bool brokenWord = false;
        size_t at = start;
        Filled filled;
        do {
            filled = FillLine(*_atlas, text, at, _maxWidth);
            _lines.push_back(filled.line);
            brokenWord = brokenWord || (filled.next == filled.line.end && filled.next < text.size());
            at = filled.next;
        } while (at < text.size() && text[filled.line.end] != '\n');
        const size_t count = _lines.size() - first;
        if (count > 1 && !brokenWord) Balance(text, start, filled.line.end, count);
        start = at;
    } while (start < text.size());
}

// Spreads the words of the paragraph [start, end) over `count` lines no wider than the width, in place of
// the last `count` lines; false, leaving them, when they cannot be spread so. The paragraph's first line
// keeps any spaces it starts with.
bool TextWrapper::Balance(std::string_view s, size_t start, size_t end, size_t count) {
    _words.clear();
    float gap = 0.0f;
    bool inWord = false;
    for (size_t i = start; i < end;) {
        const size_t at = i;
        const uint32_t c = NextCodepoint(s, i);
        const float advance = Advance(*_atlas, c);
        inWord = inWord && c != ' ';
        if (c == ' ') {
            gap += advance;
            continue;
        }
        if (!inWord) _words.push_back({at, at, gap, 0.0f});
        inWord = true;
        gap = 0.0f;
        _words.back().end = i;
        _words.back().width += advance;
    }
    const size_t n = _words.size();
    _reach.assign(n + 1, 0.0);  // the pen after word j - 1 on one endless line
    for (size_t j = 0; j < n; ++j) _reach[j + 1] = _reach[j] + _words[j].gap + _words[j].width;
    auto width = [&](size_t i, size_t j) { return _reach[j] - _reach[i] - (i > 0 ? _words[i].gap : 0.0f); };

    // cost[l][j]: the least cost of words [0, j) on l lines; from[l][j]: the first word of its last line.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double room = _maxWidth + 1e-3;  // sums in another order may round a filled line past the width
    auto at = [&](size_t l, size_t j) { return l * (n + 1) + j; };
    _cost.assign((count + 1) * (n + 1), kNever);
    _from.assign((count + 1) * (n + 1), 0);
    _cost[at(0, 0)] = 0.0;
    for (size_t l = 1; l <= count; ++l)
        for (size_t j = l; j <= n; ++j)
            for (size_t i = j; i-- > l - 1;) {
                const double w = width(i, j);
                if (w > room) break;  // starting earlier only widens the line
                const double c = _cost[at(l - 1, i)] + (room - w) * (room - w);
                if (c < _cost[at(l, j)]) {
                    _cost[at(l, j)] = c;
                    _from[at(l, j)] = i;
                }
            }
    if (_cost[at(count, n)] == kNever) return false;
    const size_t first = _lines.size() - count;
    for (size_t l = count, j = n; l > 0; --l) {
        const size_t i = _from[at(l, j)];
        _lines[first + l - 1] = {l == 1 ? start : _words[i].start, _words[j - 1].end, static_cast<float>(width(i, j))};
        j = i;
    }
    return true;
}

}  // namespace dd
