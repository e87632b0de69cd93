// Line breaking of labels: lines at most the width, as many as filling each in turn takes, their lengths
// spread evenly (no word left alone on a last line), newlines kept, overlong words broken. Words of one
// letter repeated, so which split is the most even follows from letter counts whatever the font.
#include "platform/engine/ui/TextWrap.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/ui/Font.h"

namespace dd {
namespace {

class TextWrapTest : public UiTest {
protected:
    TextWrapTest() {
        AddFont();
        Font* font = Resources::LoadAsset<Font>("Fonts/DejaVuSans");
        atlas = font ? font->Atlas(40) : nullptr;
    }
    // The pixels of a line of text, as the wrapper measures it.
    float WidthOf(std::string_view line) const {
        float width = 0.0f;
        for (size_t i = 0; i < line.size();) width += GlyphFor(*atlas, NextCodepoint(line, i))->advance;
        return width;
    }
    const FontAtlas* atlas = nullptr;
};

TEST_F(TextWrapTest, ParagraphsAreBrokenIntoEvenLinesNoWiderThanTheWidth) {
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        const char* fits;  // the longest line the width holds (half a space to spare); null: endless
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Filled in turn these would leave "nnn" alone on the second line.
        {"nnnn nnnn nnnn nnnn nnn", "nnnn nnnn nnnn nnnn", {"nnnn nnnn", "nnnn nnnn nnn"}},
        {"nnnn nnnn", "nnnn nnnn nnnn", {"nnnn nnnn"}},
        // Each paragraph on its own: "nnnn" no longer alone; "nn", a paragraph of one word, is.
        {"nnnnn nnn nnnn\nnn", "nnnnn nnn", {"nnnnn", "nnn nnnn", "nn"}},
        // Filled in turn: 3, 3 and 1 words; even: 2, 2 and 3 (the shortest word last).
        {"nnnn nnn nnn nnn nnn nnn nn", "nnnn nnn nnn", {"nnnn nnn", "nnn nnn", "nnn nnn nn"}},
        // A word longer than the line is cut where it overflows; its paragraph stays filled in turn.
        {"nnnnnnnnnnnn nn", "nnnnnn", {"nnnnnn", "nnnnnn", "nn"}},
        {"nnnn nnnn nnnn", nullptr, {"nnnn nnnn nnnn"}},
        {"nn\n\nnn", "nn", {"nn", "", "nn"}},
    };
    ASSERT_NE(atlas, nullptr);
    const float space = GlyphFor(*atlas, ' ')->advance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = c.fits ? WidthOf(c.fits) + space * 0.5f : kEndless;
        TextWrapper wrapper;
        const std::string text = c.text;
        const std::vector<TextLine>& lines = wrapper.Lines(*atlas, text, width);
        std::vector<std::string> shown;
        for (const TextLine& line : lines) {
            const std::string part = text.substr(line.start, line.end - line.start);
            shown.push_back(part);
            EXPECT_LE(line.width, width) << part;
            EXPECT_FLOAT_EQ(line.width, WidthOf(part)) << part;
        }
        EXPECT_EQ(shown, c.lines);
    }
}

// The wrapper keeps the lines it last made: asked again for another text or width, it breaks anew.
TEST_F(TextWrapTest, TheLinesFollowTheTextAndTheWidth) {
    ASSERT_NE(atlas, nullptr);
    TextWrapper wrapper;
    const float width = WidthOf("nnnn nnnn");
    EXPECT_EQ(wrapper.Lines(*atlas, "nnnn nnnn nnnn", width).size(), 2u);
    EXPECT_EQ(wrapper.Lines(*atlas, "nnnn nnnn nnnn", width).size(), 2u);
    EXPECT_EQ(wrapper.Lines(*atlas, "nnnn nnnn nnnn", width * 2.0f).size(), 1u);
    EXPECT_EQ(wrapper.Lines(*atlas, "nnnn", width).size(), 1u);
    EXPECT_EQ(wrapper.Lines(*atlas, "nnnn nnnn nnnn nnnn nnnn", width).size(), 3u);
}

}  // namespace
}  // namespace dd
