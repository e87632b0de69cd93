// Texture assets from the content folder: PNG files decoded to RGBA rows top down, pattern files drawn
// into textures, and one clear log line for a texture that is not there or cannot be read.
#include "platform/engine/render/TextureLoader.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Texture.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

glm::ivec4 Pixel(const Texture& t, int x, int y) {
    const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class TextureLoaderTest : public ContentTest {};

TEST_F(TextureLoaderTest, PngFilesLoadOnceAsRgbaRowsTopDown) {
    // 3x2, top row red, green, blue; bottom row half see-through white, black, grey.
    const uint8_t rgba[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,
                            255, 255, 255, 128, 0, 0,   0, 255, 90, 90, 90,  255};
    std::filesystem::create_directories(content.Path() / "Textures");
    ASSERT_TRUE(stbi_write_png((content.Path() / "Textures/Tiny.png").string().c_str(), 3, 2, 4, rgba, 12));
    Texture* t = Resources::LoadAsset<Texture>("Textures/Tiny");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->pixels, std::vector<uint8_t>(std::begin(rgba), std::end(rgba)));
    EXPECT_EQ(Resources::LoadAsset<Texture>("Textures/Tiny"), t);
}

TEST_F(TextureLoaderTest, PatternFilesAreDrawnIntoTextures) {
    Write("Textures/Checker.json", R"({"type": "TexturePattern", "pattern": "Checker", "width": 4, "height": 4,
        "cells": 2, "colorA": [1, 0, 0], "colorB": [0, 0, 1]})");
    Write("Textures/Stripes.json", R"({"type": "TexturePattern", "pattern": "Stripes", "width": 6, "height": 1,
        "cells": 3, "colorA": [1, 1, 1], "colorB": [0, 0, 0, 0]})");
    Write("Textures/Fade.json", R"({"type": "TexturePattern", "pattern": "Gradient", "width": 1, "height": 4,
        "colorA": [0, 0, 0], "colorB": [1, 1, 1]})");
    Write("Textures/Cloud.json", R"({"type": "TexturePattern", "pattern": "Noise", "width": 64, "height": 64,
        "cells": 4, "colorA": [0, 0, 0], "colorB": [1, 1, 1], "seed": 5})");

    const Texture* checker = Resources::LoadAsset<Texture>("Textures/Checker");
    ASSERT_NE(checker, nullptr);
    const glm::ivec4 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    EXPECT_EQ(Pixel(*checker, 0, 0), red);
    EXPECT_EQ(Pixel(*checker, 1, 1), red);
    EXPECT_EQ(Pixel(*checker, 2, 0), blue);
    EXPECT_EQ(Pixel(*checker, 0, 3), blue);
    EXPECT_EQ(Pixel(*checker, 3, 3), red);

    const Texture* stripes = Resources::LoadAsset<Texture>("Textures/Stripes");
    ASSERT_NE(stripes, nullptr);
    const int expectedAlpha[] = {255, 255, 0, 0, 255, 255};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(*stripes, x, 0).a, expectedAlpha[x]) << x;

    // Pixel centres sit an eighth, three eighths ... of the way down.
    const Texture* fade = Resources::LoadAsset<Texture>("Textures/Fade");
    ASSERT_NE(fade, nullptr);
    for (int y = 0; y < 4; ++y) EXPECT_NEAR(Pixel(*fade, 0, y).r, 255.0f * (2 * y + 1) / 8, 1.0f) << y;

    // Noise varies, and wraps at the edges so the texture tiles without a seam.
    const Texture* cloud = Resources::LoadAsset<Texture>("Textures/Cloud");
    ASSERT_NE(cloud, nullptr);
    int low = 255, high = 0, seam = 0, inside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            low = std::min(low, Pixel(*cloud, x, y).r);
            high = std::max(high, Pixel(*cloud, x, y).r);
        }
        seam = std::max(seam, std::abs(Pixel(*cloud, 63, y).r - Pixel(*cloud, 0, y).r));
        inside = std::max(inside, std::abs(Pixel(*cloud, 31, y).r - Pixel(*cloud, 32, y).r));
    }
    EXPECT_GT(high - low, 60);
    EXPECT_LE(seam, inside + 2);  // across the wrap no bigger a step than between neighbours inside
}

TEST_F(TextureLoaderTest, WindowPatternsDrawAFramedPaneOverASillInEveryBay) {
    // Bays of 20 x 20 pixels: the pane spans x 5..15 and y 4..12, its frame one pixel around it, one mullion
    // at x 9, the sill two rows under the frame and two pixels wider on each side.
    Write("Textures/Facade.json", R"({"type": "TexturePattern", "pattern": "Windows", "width": 40, "height": 40,
        "cells": 2, "rows": 2, "colorA": [1, 0, 0], "colorB": [0, 0, 1], "frameColor": [1, 1, 1],
        "window": [0.25, 0.2, 0.75, 0.6], "frame": 1, "mullions": 1})");
    const Texture* facade = Resources::LoadAsset<Texture>("Textures/Facade");
    ASSERT_NE(facade, nullptr);
    const glm::ivec4 wall(255, 0, 0, 255), glass(0, 0, 255, 255), frame(255, 255, 255, 255);
    const struct {
        int x, y;
        glm::ivec4 expected;
    } cases[] = {{0, 0, wall},   {19, 19, wall}, {7, 11, glass}, {4, 8, frame},   {15, 8, frame}, {7, 3, frame},
                 {7, 12, frame}, {9, 11, frame}, {8, 11, glass}, {10, 11, glass}, {3, 14, frame}, {16, 13, frame},
                 {17, 14, wall}, {10, 15, wall}, {10, 2, wall},  {3, 12, wall}};
    for (const auto& c : cases) EXPECT_EQ(Pixel(*facade, c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_GT(Pixel(*facade, 7, 4).r, 60);  // the pane is brighter towards its top
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(Pixel(*facade, x + 20, y), Pixel(*facade, x, y)) << x << ", " << y;
            ASSERT_EQ(Pixel(*facade, x, y + 20), Pixel(*facade, x, y)) << x << ", " << y;
        }
}

TEST_F(TextureLoaderTest, LabelPatternsDrawTheirTextCentredAsLargeAsFits) {
    // An "I" is a bar of three pixels over a stem of one: at 64 x 16 it fits one texture pixel a font pixel, from
    // (29, 4); at 64 x 40 four, from (22, 6). Lower case draws as capitals, an unknown character as a blank.
    const glm::ivec4 sign(0, 0, 255, 255), letter(255, 255, 255, 255);
    const struct {
        const char* text;
        int height;
        std::vector<glm::ivec2> lit, unlit;
    } cases[] = {
        {"I",
         16,
         {{30, 4}, {32, 4}, {31, 5}, {31, 9}, {30, 10}},
         {{29, 4}, {33, 4}, {30, 6}, {32, 6}, {0, 0}, {31, 11}}},
        {"i", 16, {{30, 4}, {31, 7}}, {{30, 6}}},
        {"I", 40, {{26, 6}, {33, 6}, {30, 20}, {33, 20}}, {{25, 6}, {29, 20}, {34, 20}, {31, 5}, {31, 34}}},
        {"?", 16, {}, {{30, 4}, {31, 7}}},
    };
    for (const auto& c : cases) {
        const std::string path = "Textures/Sign" + std::to_string(&c - cases);
        Write(path + ".json", std::string(R"({"type": "TexturePattern", "pattern": "Label", "width": 64, "height": )") +
                                  std::to_string(c.height) +
                                  R"(, "colorA": [0, 0, 1], "colorB": [1, 1, 1], "text": ")" + c.text + R"("})");
        const Texture* label = Resources::LoadAsset<Texture>(path);
        ASSERT_NE(label, nullptr) << c.text;
        for (const glm::ivec2 p : c.lit)
            EXPECT_EQ(Pixel(*label, p.x, p.y), letter) << c.text << " " << p.x << ", " << p.y;
        for (const glm::ivec2 p : c.unlit)
            EXPECT_EQ(Pixel(*label, p.x, p.y), sign) << c.text << " " << p.x << ", " << p.y;
    }
}

TEST_F(TextureLoaderTest, MissingAndUnreadableTexturesLogWhy) {
    Write("Textures/Broken.png", "not a picture");
    LogCapture lines;
    EXPECT_EQ(Resources::LoadAsset<Texture>("Textures/Nothing"), nullptr);
    EXPECT_TRUE(lines.Contains("texture: no file Textures/Nothing.png and no pattern Textures/Nothing.json"));
    EXPECT_EQ(Resources::LoadAsset<Texture>("Textures/Broken"), nullptr);
    EXPECT_TRUE(lines.Contains("texture: cannot read "));
    EXPECT_TRUE(lines.Contains("Broken.png"));
}

}  // namespace
}  // namespace dd
