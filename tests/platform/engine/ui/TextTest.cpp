// Text labels: glyphs from the game's font, placed in the label's rectangle by its alignment, wrapped
// at spaces to its width, one atlas per font size shared by every label of that size.
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"

namespace dd {
namespace {

class TextTest : public UiTest {
protected:
    TextTest() { AddFont(); }

    // A canvas with one 600x200 label centred on the 1920x1080 window: x 660..1260, y 440..640.
    Text& Label(const std::string& fields) {
        GameObject& root = Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
                                             {"type": "Text", )" +
                               fields + "}]}]}");
        return *root.transform().Find("Label")->gameObject().GetComponent<Text>();
    }
    std::vector<UiQuad> Draw() {
        UiDrawList list;
        BuildUiDrawList(world, list);
        return list.quads;
    }
    static UiRect Bounds(const std::vector<UiQuad>& quads) {
        UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UiQuad& q : quads) {
            r.min = glm::min(r.min, q.min);
            r.max = glm::max(r.max, q.max);
        }
        return r;
    }
    // Rows of glyphs, told apart by the bottom of the glyphs that sit on the baseline ("x" height letters).
    static size_t Rows(const std::vector<UiQuad>& quads) {
        std::set<int> bottoms;
        for (const UiQuad& q : quads) bottoms.insert(static_cast<int>(std::lround(q.max.y / 10.0f)));
        return bottoms.size();
    }
};

TEST_F(TextTest, GlyphsSitWhereTheAlignmentPutsThem) {
    struct Case {
        const char* alignment;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    const Case cases[] = {
        {"UpperLeft", 0, 0},  {"UpperCenter", 1, 0},  {"UpperRight", 2, 0},
        {"MiddleLeft", 0, 1}, {"MiddleCenter", 1, 1}, {"LowerRight", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        Label(std::string(R"("text": "xox", "fontSize": 40, "alignment": ")") + c.alignment + "\"");
        const auto quads = Draw();
        ASSERT_EQ(quads.size(), 3u);
        const UiRect b = Bounds(quads);
        const float x = c.column == 0 ? b.min.x - 660 : c.column == 1 ? (b.min.x + b.max.x) / 2 - 960 : 1260 - b.max.x;
        EXPECT_NEAR(x, 0.0f, 4.0f);  // glyph boxes stand a little inside their advances
        // The line box runs from ascender to descender; "x" and "o" sit on the baseline.
        const FontAtlas& atlas = *Find("/Hud/Label").GetComponent<Text>()->font->Atlas(40);
        const float baseline = c.row == 0   ? 440 + atlas.ascent()
                               : c.row == 1 ? 540 + (atlas.ascent() - atlas.descent()) / 2
                                            : 640 - atlas.descent();
        EXPECT_NEAR(b.max.y, baseline, 1.5f);
        world.Destroy(Find("/Hud"));
        Step();
    }
}

TEST_F(TextTest, LongTextWrapsAtSpacesWithinTheWidth) {
    Text& label = Label(R"("text": "one two three four five six seven eight nine ten", "fontSize": 60)");
    auto quads = Draw();
    EXPECT_EQ(quads.size(), 39u);  // one per visible character, none for spaces
    EXPECT_GE(Rows(quads), 3u);
    const UiRect b = Bounds(quads);
    EXPECT_GE(b.min.x, 660.0f);
    EXPECT_LE(b.max.x, 1260.0f);

    label.SetText("one\ntwo");
    quads = Draw();
    EXPECT_EQ(Rows(quads), 2u);
    label.SetText("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");  // no space: broken where it overflows
    quads = Draw();
    EXPECT_GE(Rows(quads), 2u);
    EXPECT_LE(Bounds(quads).max.x, 1260.0f);
}

TEST_F(TextTest, LabelsOfOneSizeShareAnAtlas) {
    Label(R"("text": "A", "fontSize": 30)");
    Add(R"({"name": "More", "components": [{"type": "Canvas"}], "children": [
        {"name": "Same", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "B", "fontSize": 30}]},
        {"name": "Bigger", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "C", "fontSize": 50}]}]})");
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, quads[1].texture);
    EXPECT_NE(quads[0].texture, quads[2].texture);
    EXPECT_GT(quads[2].max.y - quads[2].min.y, quads[0].max.y - quads[0].min.y);
    // The atlas was made when the label woke, before anything was drawn.
    Font* font = Find("/More/Same").GetComponent<Text>()->font;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(&font->Atlas(30)->texture(), quads[0].texture);
}

TEST_F(TextTest, IconGlyphsAndUnknownCharacters) {
    Label(R"("text": "\u2605\u2699\u21bb \u4e00")");  // star, gear, restart; a character the font lacks
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 4u);  // the missing one shows as "?"
    Text& label = *Find("/Hud/Label").GetComponent<Text>();
    const Glyph* question = label.font->Atlas(36)->Find('?');
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(quads[3].uvMin, question->uvMin);
}

TEST_F(UiTest, AMissingFontIsOneLogLineAndDrawsNothing) {
    LogCapture capture;
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "a"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "b"}]}]})");
    UiDrawList list;
    BuildUiDrawList(world, list);
    EXPECT_TRUE(list.quads.empty());
    EXPECT_EQ(capture.Count("DejaVuSans.ttf"), 1);
}

}  // namespace
}  // namespace dd
