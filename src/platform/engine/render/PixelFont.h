// PixelFont: a 5 x 7 pixel font of capitals, digits and a little punctuation, for labels drawn into textures
// (TexturePattern's Label: street signs). Lower-case letters draw as capitals; other characters as blanks.
// Constant data, no state.
#pragma once

#include <array>
#include <cstdint>

namespace dd {

class PixelFont {
public:
    static constexpr int kWidth = 5, kHeight = 7;
    static constexpr int kAdvance = kWidth + 1;  // a column of space after every character
    using Rows = std::array<uint8_t, kHeight>;   // top to bottom; bit 4 is the leftmost column

    // The rows of a character; all zero for a space or a character the font lacks.
    static Rows Glyph(char c);
};

}  // namespace dd
