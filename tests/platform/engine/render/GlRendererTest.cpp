// The GL renderer on SDL's offscreen video driver (Mesa's software GL, no display needed), checked
// by the pixels of a screen capture: a lit box where the camera looks, a second box up and to the
// right, the sky gradient, and UI quads over the scene — opaque, half see-through and textured.
#include "platform/engine/render/GlRenderer.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "platform/engine/base/Screen.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/shell/Window.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// The bounding box (min x, min y, max x, max y) of the pixels left of `right` that pass `test`.
template <class F>
glm::ivec4 Bounds(const Image& image, int right, F test) {
    glm::ivec4 box(image.width, image.height, -1, -1);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < right; ++x)
            if (test(image.At(x, y)))
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
    return box;
}

void ExpectColour(glm::ivec3 actual, glm::ivec3 expected, int tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

class GlRendererTest : public ContentTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::Open({"render test", kWidth, kHeight});
        ASSERT_NE(window, nullptr) << "no offscreen GL context";
        renderer = GlRenderer::Create(window->gles());
        ASSERT_NE(renderer, nullptr);
        Write("Materials/Red.json", R"({"type": "Material", "color": [1, 0, 0]})");
        Write("Materials/Green.json", R"({"type": "Material", "color": [0, 1, 0]})");
        const char* scene = R"({"objects": [
            {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"name": "Sun", "components": [{"type": "Light", "intensity": 1}]},
            {"name": "Look", "components": [{"type": "RenderSettings", "skyTopColor": [0.2, 0.4, 0.8],
                "skyHorizonColor": [0.8, 0.9, 1.0], "ambientColor": [0.2, 0.2, 0.2]}]},
            {"name": "Red", "components": [{"type": "MeshRenderer", "sharedMaterial": "Materials/Red"}]},
            {"name": "Green", "position": [1.5, 1, 0], "components": [{"type": "MeshRenderer", "sharedMaterial": "Materials/Green"}]}]})";
        Scene& active = world.activeScene();
        ContentLoader(TestTypes()).BuildScene(nlohmann::json::parse(scene), "Scene.json", active);
        for (auto& root : active.Roots()) root->SetActive(true);
        Step();
        ASSERT_EQ(Screen::width, kWidth);
        ASSERT_EQ(Screen::height, kHeight);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Screen::width = 1280;
        Screen::height = 720;
    }

    Image Capture(const UiDrawList& ui, int superSize) {
        renderer->Render(ui);
        const auto file = content.Path() / "shot.png";
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(file, superSize));
        Image image;
        int channels = 0;
        stbi_uc* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
        EXPECT_NE(data, nullptr);
        if (data) image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
        stbi_image_free(data);
        return image;
    }

    // A grey ground seen from 6 m above, a red post 3 m high at the middle, the sun high in the south: the post's
    // shadow falls up the picture (+z), 26 pixels a metre on the ground.
    void BuildShadowScene() {
        for (const char* name : {"Eye", "Sun", "Red", "Green"}) world.Find(name)->SetActive(false);
        Write("Materials/Grey.json", R"({"type": "Material", "color": [0.8, 0.8, 0.8]})");
        const char* scene = R"({"objects": [
            {"name": "Above", "tag": "MainCamera", "position": [0, 6, 0], "rotation": [90, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"name": "HighSun", "rotation": [60, 0, 0], "components": [{"type": "Light", "intensity": 1}]},
            {"name": "Ground", "position": [0, -0.1, 0], "components": [
                {"type": "MeshRenderer", "size": [40, 0.2, 40], "sharedMaterial": "Materials/Grey"}]},
            {"name": "Post", "position": [0, 1.5, 0], "components": [
                {"type": "MeshRenderer", "size": [1, 3, 1], "sharedMaterial": "Materials/Red"}]}]})";
        ContentLoader(TestTypes()).BuildScene(nlohmann::json::parse(scene), "Shadow.json", world.activeScene());
        for (const char* name : {"Above", "HighSun", "Ground", "Post"}) world.Find(name)->SetActive(true);
        Step();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendererTest, BoxesAppearWhereTheCameraLooksUnderTheUi) {
    // A 2x2 texture: red, green / blue, white.
    Texture corners;
    corners.width = corners.height = 2;
    corners.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    UiDrawList ui;
    ui.quads.push_back(
        {{130, 60}, {160, 90}, {0, 0}, {1, 1}, nullptr, {0.1f, 0.2f, 0.9f, 1.0f}});        // over the box's corner
    ui.quads.push_back({{0, 0}, {40, 40}, {0, 0}, {1, 1}, nullptr, {1, 1, 1, 0.5f}});      // half see-through
    ui.quads.push_back({{280, 140}, {320, 180}, {0, 0}, {1, 1}, &corners, {1, 1, 1, 1}});  // textured

    for (int scale : {1, 2}) {
        SCOPED_TRACE("super size " + std::to_string(scale));
        const Image shot = Capture(ui, scale);
        ASSERT_EQ(shot.width, kWidth * scale);
        ASSERT_EQ(shot.height, kHeight * scale);
        auto at = [&](float x, float y) { return shot.At(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
        const float s = static_cast<float>(scale);

        // The unit box 4.5 units in front of a 60-degree camera spans 17.3 pixels each way of the centre;
        // its face towards the camera and the sun is fully lit.
        const int scene = 270 * scale;  // left of the textured quad
        const glm::ivec4 red = Bounds(shot, scene, [](glm::ivec3 c) { return c.r > 200 && c.g < 60 && c.b < 60; });
        EXPECT_NEAR(red.x / s, 142.7f, 1.5f);
        EXPECT_NEAR(red.z / s, 177.3f, 1.5f);
        EXPECT_NEAR(red.y / s, 72.7f, 1.5f);
        EXPECT_NEAR(red.w / s, 107.3f, 1.5f);
        ExpectColour(at(170, 100), {255, 0, 0}, 3, "lit face");
        // The green box is right of and above the centre (x right, y up); the side it shows the camera
        // faces away from the sun and gets only the ambient light.
        const glm::ivec4 green = Bounds(shot, scene, [](glm::ivec3 c) { return c.g > 200 && c.r < 60 && c.b < 60; });
        EXPECT_NEAR(green.x / s, 194.6f, 1.5f);
        EXPECT_NEAR(green.z / s, 229.3f, 1.5f);
        EXPECT_NEAR(green.y / s, 38.0f, 1.5f);
        EXPECT_NEAR(green.w / s, 72.7f, 1.5f);
        ExpectColour(at(191, 55), {0, 51, 0}, 4, "unlit side");

        // The panel covers the box's top left corner; the rest of the box shows.
        ExpectColour(at(150, 80), {26, 51, 230}, 2, "panel");
        // Sky: the horizon colour at the middle row, nearer the top colour near the top of the view.
        ExpectColour(at(5, 90), {204, 230, 255}, 3, "horizon");
        ExpectColour(at(160, 1), {97, 140, 219}, 8, "upper sky");
        // The texture's corners land at the quad's corners, the first row at the top.
        ExpectColour(at(285, 145), {255, 0, 0}, 20, "top left texel");
        ExpectColour(at(315, 145), {0, 255, 0}, 20, "top right texel");
        ExpectColour(at(285, 175), {0, 0, 255}, 20, "bottom left texel");
        ExpectColour(at(315, 175), {255, 255, 255}, 20, "bottom right texel");
        // The shadow casters (one mesh) in the first frame only (the map is kept while nothing moves), sky, one
        // batch per material, the UI by texture runs.
        EXPECT_EQ(renderer->drawCalls(), (scale == 1 ? 1 : 0) + 1 + 2 + 2);
    }

    // Half see-through white over the sky lands half way between the sky and white.
    const Image under = Capture(UiDrawList{}, 1);
    const Image over = Capture(ui, 1);
    const glm::ivec3 sky = under.At(20, 20);
    ExpectColour(over.At(20, 20), (sky + glm::ivec3(255)) / 2, 2, "blended quad");
}

// A box turned about the view axis has slanted edges: the capture is multisampled, so the pixels the edges
// cross blend the box's red with the sky instead of being one or the other.
TEST_F(GlRendererTest, SlantedEdgesAreSmoothed) {
    world.Find("Green")->SetActive(false);
    world.Find("Red")->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 30))));
    const Image shot = Capture(UiDrawList{}, 1);
    int red = 0, blended = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 120; x < 200; ++x) {
            const glm::ivec3 c = shot.At(x, y);
            red += c.r > 200 && c.b < 40;
            blended += c.r > 200 && c.b > 60 && c.b < 190;  // sky has blue of 230 and more here
        }
    EXPECT_GT(red, 600);     // the box is there
    EXPECT_GT(blended, 40);  // about two edge pixels a row
}

// Looking straight down at a 3 m post on grey ground, the sun 60 degrees high behind the camera's bottom edge:
// the post's shadow reaches 1.7 m up the picture from its far side and gets only the ambient light; the ground
// around it and the post's top are lit evenly, without the speckles a surface shadowing itself would make.
// Lit ground: 0.8 x (ambient 0.2 + the sun's 0.87); in shadow 0.8 x 0.2.
constexpr int kLit = 217, kShade = 41;

TEST_F(GlRendererTest, TheSunCastsShadowsOnTheGround) {
    BuildShadowScene();
    const Image shot = Capture(UiDrawList{}, 1);
    const int lit = kLit, shade = kShade;
    ExpectColour(shot.At(160, 45), {shade, shade, shade}, 4, "in the shadow");
    ExpectColour(shot.At(160, 15), {lit, lit, lit}, 3, "beyond the shadow");
    ExpectColour(shot.At(175, 92), {255, 0, 0}, 3, "the post's top");
    int uneven = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if ((x < 110 || x > 210) && std::abs(shot.At(x, y).r - lit) > 3) ++uneven;
    EXPECT_EQ(uneven, 0);
    EXPECT_EQ(renderer->drawCalls(), 1 + 1 + 2);  // the casters (one mesh), the sky, a batch per material
}

// The shadow map is drawn again only when what it was drawn from changed: a frame like the last one draws no
// shadow pass and still shows the shadow; a moved caster is drawn again, its shadow moving with it.
TEST_F(GlRendererTest, TheShadowMapIsDrawnAgainOnlyWhenItsCastersMove) {
    BuildShadowScene();
    struct Frame {
        float postX;  // metres
        int drawCalls;
        int shadowX, litX;  // pixels in the post's shadow and beside it, at the same height
    };
    const Frame frames[] = {{0.0f, 4, 160, 264}, {0.0f, 3, 160, 264}, {4.0f, 4, 264, 160}, {4.0f, 3, 264, 160}};
    for (const Frame& f : frames) {
        SCOPED_TRACE("post at x " + std::to_string(f.postX) + ", " + std::to_string(f.drawCalls) + " draws");
        world.Find("Post")->transform().SetLocalPosition({f.postX, 1.5f, 0.0f});
        Step();
        const Image shot = Capture(UiDrawList{}, 1);
        EXPECT_EQ(renderer->drawCalls(), f.drawCalls);  // with the casters' draw, or without
        ExpectColour(shot.At(f.shadowX, 45), {kShade, kShade, kShade}, 4, "in the shadow");
        ExpectColour(shot.At(f.litX, 45), {kLit, kLit, kLit}, 3, "where no shadow falls");
    }
}

TEST_F(GlRendererTest, WithoutACameraOnlyTheUiIsDrawnOverBlack) {
    world.Find("Eye")->SetActive(false);
    UiDrawList ui;
    ui.quads.push_back({{0, 0}, {160, 180}, {0, 0}, {1, 1}, nullptr, {1, 1, 0, 1}});
    const Image shot = Capture(ui, 1);
    ExpectColour(shot.At(80, 90), {255, 255, 0}, 1, "ui");
    ExpectColour(shot.At(240, 90), {0, 0, 0}, 1, "no scene");
    EXPECT_EQ(renderer->drawCalls(), 1);
}

}  // namespace
}  // namespace dd
