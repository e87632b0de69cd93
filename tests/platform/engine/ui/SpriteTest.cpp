// Shape sprites: each shape is drawn once into its own texture, white with coverage in alpha, turned
// by its angle; a rounded panel slices at its corner radius. Sprites load as data assets from content,
// as shapes or as rectangles of a PNG atlas.
#include "platform/engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "UiTest.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"

namespace dd {
namespace {

int AlphaAt(const Texture& t, int x, int y) { return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3]; }

TEST(SpriteTest, ShapesCoverWhatTheyShould) {
    struct Case {
        const char* what;
        SpriteShape shape;
        float thickness, angle;
        std::vector<std::pair<int, int>> solid, clear;  // pixels of a 64x64 texture
    };
    const Case cases[] = {
        {"rounded panel",
         SpriteShape::RoundedRect,
         0,
         0,
         {{32, 32}, {32, 0}, {0, 32}, {8, 8}},
         {{0, 0}, {63, 63}, {1, 62}}},
        {"rounded frame", SpriteShape::RoundedRect, 6, 0, {{32, 2}, {2, 32}}, {{32, 32}, {20, 20}, {0, 0}}},
        {"disc", SpriteShape::Circle, 0, 0, {{32, 32}, {32, 1}, {12, 12}}, {{0, 0}, {63, 0}, {4, 4}}},
        {"ring", SpriteShape::Circle, 8, 0, {{32, 3}, {3, 32}}, {{32, 32}, {32, 20}, {0, 0}}},
        {"triangle pointing up", SpriteShape::Triangle, 0, 0, {{32, 20}, {60, 60}, {4, 60}}, {{4, 4}, {60, 4}}},
        {"triangle turned to point right",
         SpriteShape::Triangle,
         0,
         90,
         {{4, 4}, {4, 60}, {40, 32}},
         {{60, 4}, {60, 60}}},
        {"star", SpriteShape::Star, 0, 0, {{32, 32}, {32, 3}}, {{17, 11}, {0, 0}, {32, 60}}},
        {"steering wheel",
         SpriteShape::SteeringWheel,
         0,
         0,
         {{32, 1}, {32, 32}, {32, 50}, {10, 32}},
         {{32, 14}, {16, 48}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite sprite;
        sprite.shape = c.shape;
        sprite.thickness = c.thickness;
        sprite.angle = c.angle;
        const Texture* t = sprite.GetTexture();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(sprite.GetTexture(), t);  // drawn once
        ASSERT_EQ(t->width, 64);
        ASSERT_EQ(t->height, 64);
        EXPECT_EQ(t->pixels[0], 255);  // white: images tint it with their colour
        for (auto [x, y] : c.solid) EXPECT_GT(AlphaAt(*t, x, y), 200) << x << "," << y;
        for (auto [x, y] : c.clear) EXPECT_LT(AlphaAt(*t, x, y), 30) << x << "," << y;
    }
}

TEST(SpriteTest, ARoundedPanelSlicesAtItsCorners) {
    Sprite panel;
    panel.shape = SpriteShape::RoundedRect;
    panel.radius = 20;
    EXPECT_EQ(panel.SliceBorder(), glm::vec4(20.0f));
    panel.thickness = 24;  // a frame thicker than its corners keeps its thickness
    EXPECT_EQ(panel.SliceBorder(), glm::vec4(24.0f));
    panel.border = {1, 2, 3, 4};
    EXPECT_EQ(panel.SliceBorder(), glm::vec4(1, 2, 3, 4));
    Sprite disc;
    disc.shape = SpriteShape::Circle;
    EXPECT_EQ(disc.SliceBorder(), glm::vec4(0.0f));
}

// A button: a white face (so the image's colour shows), a rim in a darker grey that the colour tints into
// a darker shade of itself, and a black shadow in the strip below the face; it slices at its corners, the
// bottom ones taking the shadow too.
TEST(SpriteTest, AButtonIsAFaceWithADarkerRimOverAShadow) {
    Sprite button;
    button.shape = SpriteShape::Button;
    button.radius = 16;
    button.thickness = 4;
    button.shade = 8;
    const Texture* t = button.GetTexture();
    ASSERT_NE(t, nullptr);
    auto at = [&](int x, int y) { return &t->pixels[(static_cast<size_t>(y) * t->width + x) * 4]; };
    EXPECT_EQ(at(32, 28)[0], 255);  // the face's middle
    EXPECT_EQ(at(32, 28)[3], 255);
    for (auto [x, y] : {std::pair{32, 1}, {1, 28}, {62, 28}, {32, 54}}) {  // the rim on each side
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_GT(at(x, y)[3], 200);
        EXPECT_LT(at(x, y)[0], 180);
        EXPECT_GT(at(x, y)[0], 120);
    }
    EXPECT_LT(at(32, 60)[0], 10);  // the shadow below: black, half see-through
    EXPECT_GT(at(32, 60)[3], 40);
    EXPECT_LT(at(32, 60)[3], 160);
    EXPECT_LT(at(0, 0)[3], 30);  // round corners
    EXPECT_EQ(button.SliceBorder(), glm::vec4(16, 24, 16, 16));
}

TEST_F(UiTest, SpritesLoadFromContentAsShapesOrAtlasEntries) {
    Write("UI/Sprites/Button.json", R"({"type": "Sprite", "shape": "RoundedRect", "size": [48, 32], "radius": 10})");
    Sprite* sprite = Resources::LoadAsset<Sprite>("UI/Sprites/Button");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->shape, SpriteShape::RoundedRect);
    const Texture* t = sprite->GetTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 48);
    EXPECT_EQ(t->height, 32);
    EXPECT_EQ(sprite->PixelRect(), glm::vec4(0, 0, 48, 32));
    EXPECT_EQ(sprite->SliceBorder(), glm::vec4(10.0f));

    // An entry of a PNG atlas: the right half of a 64x32 picture.
    std::vector<unsigned char> rgba(64 * 32 * 4, 200);
    std::filesystem::create_directories(content.Path() / "UI");
    ASSERT_NE(stbi_write_png((content.Path() / "UI/Atlas.png").c_str(), 64, 32, 4, rgba.data(), 64 * 4), 0);
    Write("UI/Sprites/Coin.json", R"({"type": "Sprite", "texture": "UI/Atlas", "rect": [32, 0, 32, 32]})");
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/Sprites/Coin"}]}]})");
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 1u);
    const Texture* atlas = Resources::LoadAsset<Texture>("UI/Atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(list.quads[0].texture, atlas);
    EXPECT_EQ(list.quads[0].uvMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(list.quads[0].uvMax, glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace dd
