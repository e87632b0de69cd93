// What the canvas hands the renderer: quads back to front (canvases by sorting order, parents before
// children, siblings in order), in window pixels, with sprite texture coordinates, 9-slicing and fill cuts.
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "UiTest.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"

namespace dd {
namespace {

void ExpectQuad(const UiQuad& q, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    EXPECT_NEAR(q.min.x, min.x, 0.01f);
    EXPECT_NEAR(q.min.y, min.y, 0.01f);
    EXPECT_NEAR(q.max.x, max.x, 0.01f);
    EXPECT_NEAR(q.max.y, max.y, 0.01f);
    EXPECT_NEAR(q.uvMin.x, uvMin.x, 1e-5f);
    EXPECT_NEAR(q.uvMin.y, uvMin.y, 1e-5f);
    EXPECT_NEAR(q.uvMax.x, uvMax.x, 1e-5f);
    EXPECT_NEAR(q.uvMax.y, uvMax.y, 1e-5f);
}

TEST_F(UiTest, QuadsComeBackToFront) {
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [600, 300]},
            {"type": "Image", "color": [1, 0, 0]}],
         "children": [
            {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 1]}]},
            {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Clear", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]},
            {"name": "Disabled", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]}]},
        {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 40]},
            {"type": "Image", "color": [0, 1, 0], "fillAmount": 0.25}]}]})");
    Add(R"({"name": "Sky", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
        {"name": "Backdrop", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.5, 0.5, 0.5]}]}]})");
    SetWindow(1280, 720);
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_EQ(list.quads[0].color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));  // the lower canvas first
    ExpectQuad(list.quads[0], {0, 0}, {1280, 720}, {0, 0}, {1, 1});
    EXPECT_EQ(list.quads[1].color, (Color{1, 0, 0, 1}));
    ExpectQuad(list.quads[1], {0, 0}, {400, 200}, {0, 0}, {1, 1});
    EXPECT_EQ(list.quads[2].color, (Color{0, 0, 1, 1}));  // the child over its parent, centred in it
    ExpectQuad(list.quads[2], {166.667f, 66.667f}, {233.333f, 133.333f}, {0, 0}, {1, 1});
    EXPECT_EQ(list.quads[2].texture, nullptr);
    // A quarter of the bar, from the left, with a quarter of the picture.
    ExpectQuad(list.quads[3], {0, 693.333f}, {66.667f, 720}, {0, 0}, {0.25f, 1});

    // Drawing again reuses the list.
    BuildUiDrawList(world, list);
    EXPECT_EQ(list.quads.size(), 4u);
}

class SpriteDrawTest : public UiTest {
protected:
    SpriteDrawTest() {
        atlas.width = 64;
        atlas.height = 32;
        atlas.pixels.assign(64 * 32 * 4, 255);
        GameObject& root = Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Picture", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                 "sizeDelta": [200, 100]},
                {"type": "Image"}]}]})");
        image = root.transform().Find("Picture")->gameObject().GetComponent<Image>();
        sprite.texture = &atlas;
        image->sprite = &sprite;
    }
    std::vector<UiQuad> Draw() {
        UiDrawList list;
        BuildUiDrawList(world, list);
        return list.quads;
    }

    Texture atlas;
    Sprite sprite;
    Image* image;
};

TEST_F(SpriteDrawTest, AnAtlasEntryShowsItsOwnRectangle) {
    sprite.rect = {32, 0, 32, 32};
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, &atlas);
    ExpectQuad(quads[0], {0, 0}, {200, 100}, {0.5f, 0}, {1, 1});

    image->fillMethod = FillMethod::Vertical;  // half, from the bottom: the lower half of the picture
    image->fillAmount = 0.5f;
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    ExpectQuad(quads[0], {0, 50}, {200, 100}, {0.5f, 0.5f}, {1, 1});
}

TEST_F(SpriteDrawTest, ABorderedSpriteIsNineSlicedAndCutByItsFill) {
    sprite.rect = {0, 0, 32, 32};
    sprite.border = {8, 4, 8, 4};  // left, bottom, right, top
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 9u);
    // Bottom row first, left to right; corners keep their pixel size, the middle stretches.
    ExpectQuad(quads[0], {0, 96}, {8, 100}, {0, 28 / 32.0f}, {8 / 64.0f, 1});
    ExpectQuad(quads[4], {8, 4}, {192, 96}, {8 / 64.0f, 4 / 32.0f}, {24 / 64.0f, 28 / 32.0f});
    ExpectQuad(quads[8], {192, 0}, {200, 4}, {24 / 64.0f, 0}, {0.5f, 4 / 32.0f});

    image->fillAmount = 0.5f;  // cut at x = 100: the right column goes, the middle one halves
    quads = Draw();
    ASSERT_EQ(quads.size(), 6u);
    ExpectQuad(quads[1], {8, 96}, {100, 100}, {8 / 64.0f, 28 / 32.0f}, {16 / 64.0f, 1});

    // A rectangle smaller than the borders shrinks them in proportion.
    Find("/Hud/Picture").GetComponent<RectTransform>()->sizeDelta = {8, 100};
    image->fillAmount = 1.0f;
    quads = Draw();
    ASSERT_EQ(quads.size(), 6u);  // the middle column has no width left
    EXPECT_NEAR(quads[0].max.x, 4.0f, 1e-4f);
}

// A turned object's quads land at its corners turned about its pivot, its children turn with it, and the
// pointer finds it where it is drawn. The expected corners are worked out in layout space (y up, angles
// anticlockwise) and flipped to the window.
TEST_F(UiTest, ATurnedObjectIsDrawnAndHitTurnedAboutItsPivot) {
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Card", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}],
         "children": [{"name": "Dot", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [20, 20]},
            {"type": "Image", "raycastTarget": false}]}]}]})");
    Transform& card = Find("/Hud/Card").transform();
    const glm::vec2 pivot(960.0f, 540.0f);  // the card's centre on the 1920x1080 window
    const auto turned = [&](glm::vec2 window, float degrees) {
        const float a = glm::radians(degrees);
        const glm::vec2 d(window.x - pivot.x, pivot.y - window.y);  // layout space about the pivot
        const glm::vec2 r(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        return glm::vec2(pivot.x + r.x, pivot.y - r.y);
    };
    struct Case {
        float degrees;
    };
    for (const Case c : {Case{0.0f}, Case{90.0f}, Case{30.0f}, Case{-7.0f}}) {
        SCOPED_TRACE(c.degrees);
        card.SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
        UiDrawList list;
        BuildUiDrawList(world, list);
        ASSERT_EQ(list.quads.size(), 2u);
        const glm::vec2 cardCorners[4] = {{860, 490}, {1060, 490}, {1060, 590}, {860, 590}};
        const glm::vec2 dotCorners[4] = {{1050, 480}, {1070, 480}, {1070, 500}, {1050, 500}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 cardAt = list.quads[0].Corners()[i], dotAt = list.quads[1].Corners()[i];
            EXPECT_NEAR(glm::distance(cardAt, turned(cardCorners[i], c.degrees)), 0.0f, 0.01f) << "card corner " << i;
            EXPECT_NEAR(glm::distance(dotAt, turned(dotCorners[i], c.degrees)), 0.0f, 0.01f) << "dot corner " << i;
        }
        if (c.degrees == 0.0f) {  // unturned: the plain rectangle, as before
            ExpectQuad(list.quads[0], {860, 490}, {1060, 590}, {0, 0}, {1, 1});
            EXPECT_EQ(list.quads[0].turn, glm::vec2(1.0f, 0.0f));
        }
    }

    // Turned a quarter, the wide card stands upright: the pointer finds it above its centre, not beside it.
    card.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Graphic* cardImage = Find("/Hud/Card").GetComponent<Image>();
    EXPECT_EQ(UiLayout::RaycastAt(world, {960.0f, 450.0f}), cardImage);
    EXPECT_EQ(UiLayout::RaycastAt(world, {1050.0f, 540.0f}), nullptr);
    card.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(UiLayout::RaycastAt(world, {960.0f, 450.0f}), nullptr);
    EXPECT_EQ(UiLayout::RaycastAt(world, {1050.0f, 540.0f}), cardImage);
}

}  // namespace
}  // namespace dd
