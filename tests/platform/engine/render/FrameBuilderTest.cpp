// What a frame gathers from a scene: the main camera, one batch per material and mesh (see-through
// ones last), scale from the renderer's size, culling of what is behind the camera, shared materials and
// a renderer's own copy, camera-facing line ribbons and particles in their shapes. Drawn by the headless renderer.
#include "platform/engine/render/FrameBuilder.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/HeadlessRenderer.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RendererGrid.h"
#include "platform/engine/render/Texture.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

class FrameBuilderTest : public ContentTest {
protected:
    FrameBuilderTest() {
        Write("Materials/Paint.json", R"({"type": "Material", "color": [1, 0, 0]})");
        Write("Materials/Glass.json", R"({"type": "Material", "color": [0.5, 0.5, 1, 0.4]})");
        Write("Materials/Stone.json", R"({"type": "Material", "color": "#808080"})");
        Write("Textures/Check.json", R"({"type": "TexturePattern", "width": 4, "height": 4, "cells": 2})");
    }

    GameObject& Add(const std::string& tree) {
        auto root =
            ContentLoader(TestTypes()).BuildTree(nlohmann::json::parse(tree), "Scene.json", &world.activeScene());
        return world.activeScene().AddRoot(std::move(root));
    }
    const RenderFrame& Draw() {
        Step();
        renderer.Render(ui);
        return renderer.frame();
    }

    HeadlessRenderer renderer;
    UiDrawList ui;
};

// A box at each position, with the given material ("" for none).
std::string Box(const std::string& name, float x, float z, const std::string& material, const char* extra = "") {
    const std::string field = material.empty() ? "" : R"(, "sharedMaterial": ")" + material + "\"";
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "MeshRenderer")" + field + extra + "}]}";
}

TEST_F(FrameBuilderTest, RenderersShareOneBatchPerMaterialAndMeshAndSeeThroughComesLast) {
    Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    Add(Box("Glass", 0, 10, "Materials/Glass"));
    Add(Box("PaintA", -2, 10, "Materials/Paint"));
    Add(Box("Plain", 2, 12, ""));
    Add(Box("PaintB", 2, 10, "Materials/Paint", R"(, "size": [2, 1, 1])"));
    Add(Box("Ball", 0, 14, "Materials/Paint", R"(, "shape": "Sphere")"));
    Add(Box("StoneA", 0, 20, "Materials/Stone"));
    Add(Box("StoneB", 3, 20, "Materials/Stone"));
    Add(Box("Behind", 0, -10, "Materials/Stone"));
    Add(Box("Off", 0, 12, "Materials/Stone", R"(, "enabled": false)"));
    Add(R"({"name": "Hidden", "active": false, "children": [)" + Box("Inside", 0, 12, "Materials/Stone") + "]}");

    const RenderFrame& frame = Draw();
    ASSERT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.culled, 1);  // "Behind"
    ASSERT_EQ(frame.instances.size(), 7u);
    ASSERT_EQ(frame.batches.size(), 5u);
    auto* paint = Resources::LoadAsset<Material>("Materials/Paint");
    auto* stone = Resources::LoadAsset<Material>("Materials/Stone");
    int paintBoxes = 0, paintSpheres = 0, stones = 0, plain = 0;
    for (const DrawBatch& b : frame.batches) {
        if (b.material == paint && b.mesh == &Primitives::Shared(PrimitiveShape::Box, 24)) paintBoxes = b.count;
        if (b.material == paint && b.mesh == &Primitives::Shared(PrimitiveShape::Sphere, 24)) paintSpheres = b.count;
        if (b.material == stone) stones = b.count;
        if (b.material->path.empty()) plain = b.count;  // the stand-in white material
        EXPECT_EQ(b.transparent, b.material == Resources::LoadAsset<Material>("Materials/Glass"));
    }
    EXPECT_EQ(paintBoxes, 2);
    EXPECT_EQ(paintSpheres, 1);
    EXPECT_EQ(stones, 2);
    EXPECT_EQ(plain, 1);
    EXPECT_TRUE(frame.batches.back().transparent);
    EXPECT_EQ(frame.batches.back().count, 1u);
    // Batches cover the instances in order, without gaps.
    uint32_t next = 0;
    for (const DrawBatch& b : frame.batches) {
        EXPECT_EQ(b.firstInstance, next);
        next += b.count;
    }
    EXPECT_EQ(next, frame.instances.size());
    // The size stretches the unit mesh: the wide box's matrix has an x axis of length 2 at its position.
    bool wide = false;
    for (const glm::mat4& m : frame.instances)
        if (glm::length(glm::vec3(m[3]) - glm::vec3(2, 0, 10)) < 1e-4f) {
            EXPECT_NEAR(glm::length(glm::vec3(m[0])), 2.0f, 1e-5f);
            EXPECT_NEAR(glm::length(glm::vec3(m[1])), 1.0f, 1e-5f);
            wide = true;
        }
    EXPECT_TRUE(wide);
    EXPECT_EQ(renderer.drawCalls(), 0);  // the headless renderer draws nothing
}

TEST_F(FrameBuilderTest, MaterialsAreSharedUntilARendererTakesItsOwnCopy) {
    Add(R"({"name": "Eye", "components": [{"type": "Camera"}]})");
    auto& a = *Add(Box("A", 0, 10, "Materials/Paint")).GetComponent<MeshRenderer>();
    auto& b = *Add(Box("B", 1, 10, "Materials/Paint")).GetComponent<MeshRenderer>();
    auto& c = *Add(Box("C", 2, 10, "Materials/Paint")).GetComponent<MeshRenderer>();
    ASSERT_NE(a.sharedMaterial(), nullptr);
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());

    // Setting the main texture on the shared material changes every renderer that uses it.
    Texture* check = Resources::LoadAsset<Texture>("Textures/Check");
    ASSERT_NE(check, nullptr);
    static const int mainTex = Material::PropertyToID("_MainTex");
    a.sharedMaterial()->SetTexture(mainTex, check);
    for (MeshRenderer* r : {&a, &b, &c}) EXPECT_EQ(r->drawnMaterial()->GetTexture(mainTex), check);

    // An own copy starts as the shared one and changes alone.
    c.material().color = Color{0, 1, 0, 1};
    EXPECT_EQ(c.material().mainTexture, check);
    EXPECT_EQ(a.drawnMaterial()->color, (Color{1, 0, 0, 1}));
    const RenderFrame& frame = Draw();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_NE(frame.batches[0].material, frame.batches[1].material);

    LogCapture lines;
    EXPECT_EQ(Material::PropertyToID("_Glossiness"), -1);
    a.sharedMaterial()->SetTexture(-1, nullptr);
    EXPECT_EQ(a.drawnMaterial()->mainTexture, check);
    EXPECT_TRUE(lines.Contains("material: no shader property \"_Glossiness\""));
    EXPECT_TRUE(lines.Contains("material: Materials/Paint has no texture property -1"));
}

TEST_F(FrameBuilderTest, TheMainCameraIsTheFirstTaggedOneOrElseTheFirstEnabled) {
    auto& first = *Add(R"({"name": "First", "components": [{"type": "Camera"}]})").GetComponent<Camera>();
    auto& tagged =
        *Add(R"({"name": "Tagged", "tag": "MainCamera", "position": [0, 5, 0], "components": [{"type": "Camera"}]})")
             .GetComponent<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    EXPECT_EQ(Draw().cameraPosition, glm::vec3(0, 5, 0));
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(Draw().hasCamera);
}

// A frame keeps each renderer's bounds while nothing about it changed: each change shows in the next frame,
// whether it comes to a renderer that moved lately or to one resting in the grid, in view or out of it.
TEST_F(FrameBuilderTest, RenderersFollowEveryChangeOfTheirChainAndSize) {
    Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    Transform& holder =
        Add(R"({"name": "Holder", "position": [0, 0, 10], "children": [)" + Box("Box", 0, 0, "") + "]}").transform();
    auto& box = *holder.Find("Box")->gameObject().GetComponent<MeshRenderer>();
    for (const bool resting : {false, true}) {
        SCOPED_TRACE(resting ? "resting" : "moving");
        auto expectAt = [&](glm::vec3 at, float sizeX) {
            for (int i = 0; resting && i < RendererGrid::kRestFrames; ++i) Draw();
            const RenderFrame& frame = Draw();
            ASSERT_EQ(frame.instances.size(), 1u);
            EXPECT_EQ(glm::vec3(frame.instances[0][3]), at);
            EXPECT_NEAR(glm::length(glm::vec3(frame.instances[0][0])), sizeX, 1e-5f);
        };
        holder.SetLocalScale({1, 1, 1});
        holder.SetLocalPosition({0, 0, 10});
        box.transform().SetLocalPosition({0, 0, 0});
        box.SetSize({1, 1, 1});
        expectAt({0, 0, 10}, 1.0f);
        holder.SetLocalPosition({0, 0, 20});
        expectAt({0, 0, 20}, 1.0f);
        box.SetSize({3, 1, 1});
        expectAt({0, 0, 20}, 3.0f);
        box.transform().SetLocalPosition({1, 0, 0});
        expectAt({1, 0, 20}, 3.0f);
        holder.SetLocalPosition({0, 0, -20});  // behind the camera
        for (int i = 0; resting && i < RendererGrid::kRestFrames; ++i) Draw();
        EXPECT_TRUE(Draw().instances.empty());
        EXPECT_EQ(renderer.frame().culled, 1);
        box.SetSize({3, 1, 50});  // grown from behind the camera into its view
        expectAt({1, 0, -20}, 3.0f);
        box.SetSize({3, 1, 1});
        holder.SetLocalScale({2, 2, 2});
        holder.SetLocalPosition({0, 0, 10});
        expectAt({2, 0, 10}, 6.0f);
    }
}

// Boxes in many cells of the grid, all at rest: the view finds those in front of the camera, wherever it turns,
// and a renderer switched off or destroyed while resting leaves.
TEST_F(FrameBuilderTest, RestingRenderersAreFoundByTheirCells) {
    Transform& eye = Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})").transform();
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            if (z != 0) Add(Box("Box", 10.0f * static_cast<float>(x), 25.0f * static_cast<float>(z), ""));
    auto drawnAhead = [&](float yaw) {
        eye.SetLocalEulerAngles({0, yaw, 0});
        for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
        int ahead = 0;
        for (const glm::mat4& m : Draw().instances) ahead += glm::dot(glm::vec3(m[3]), eye.forward()) > 0.0f;
        EXPECT_EQ(ahead, static_cast<int>(renderer.frame().instances.size())) << "only boxes ahead are drawn";
        return ahead;
    };
    const int ahead = drawnAhead(0);
    EXPECT_GE(ahead, 6);  // the two rows ahead, at least the middle three of each
    EXPECT_EQ(ahead + renderer.frame().culled, 20);
    EXPECT_EQ(drawnAhead(180), ahead);
    drawnAhead(90);

    GameObject* nearest = world.Find("Box");
    nearest->SetActive(false);
    EXPECT_EQ(drawnAhead(0) + renderer.frame().culled, 19);
    nearest->SetActive(true);
    EXPECT_EQ(drawnAhead(0) + renderer.frame().culled, 20);
    world.Destroy(*nearest);  // at the end of the next frame
    EXPECT_EQ(drawnAhead(0) + renderer.frame().culled, 19);
}

// A cell's box takes in its renderers' boxes as they are turned: a long beam resting across the edge of the view,
// its centre outside, is drawn; one short of the edge is not.
TEST_F(FrameBuilderTest, ARestingRendererTurnedAcrossTheEdgeOfTheViewIsFoundByItsCell) {
    Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    struct Case {
        const char* name;
        glm::vec3 position, angles;
        bool drawn;
    };
    const Case cases[] = {
        {"lying across, into view from the left", {-35, 0, 20}, {0, 90, 0}, true},
        {"standing, into view from below", {0, -35, 20}, {90, 0, 0}, true},
        {"lying across, short of the view", {-80, 0, 20}, {0, 90, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& beam = Add(R"({"name": "Beam", "components": [{"type": "MeshRenderer", "size": [1, 1, 60]}]})");
        beam.transform().SetLocalPosition(c.position);
        beam.transform().SetLocalEulerAngles(c.angles);
        for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
        EXPECT_EQ(Draw().instances.size(), c.drawn ? 1u : 0u);
        beam.SetActive(false);
    }
}

// The batch drawing an instance at `at`, or null.
const DrawBatch* BatchAt(const RenderFrame& frame, glm::vec3 at) {
    for (const DrawBatch& b : frame.batches)
        for (uint32_t i = b.firstInstance; i < b.firstInstance + b.count; ++i)
            if (glm::length(glm::vec3(frame.instances[i][3]) - at) < 1e-4f) return &b;
    return nullptr;
}

// A resting cell keeps its renderers' draw data: a change to one of them shows in the next frame, whether the view
// takes in the cell whole (from afar) or cuts it (from inside it, one box behind the camera).
TEST_F(FrameBuilderTest, AChangeToARestingRendererShowsInTheNextFrame) {
    Transform& eye = Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})").transform();
    auto* paint = Resources::LoadAsset<Material>("Materials/Paint");
    auto* stone = Resources::LoadAsset<Material>("Materials/Stone");
    const Mesh* sphere = &Primitives::Shared(PrimitiveShape::Sphere, 24);
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        std::function<bool(const DrawBatch*, const MeshRenderer&)> shows;
    };
    const Case cases[] = {
        {"its own copy of the material",
         [](MeshRenderer& r) {
             r.material().color = Color{0, 1, 0, 1};
         },
         [](const DrawBatch* b, const MeshRenderer& r) { return b && b->material == r.drawnMaterial(); }},
        {"another shared material", [&](MeshRenderer& r) { r.SetSharedMaterial(stone); },
         [&](const DrawBatch* b, const MeshRenderer&) { return b && b->material == stone; }},
        {"its shared material see-through", [&](MeshRenderer&) { paint->color.a = 0.5f; },
         [&](const DrawBatch* b, const MeshRenderer&) { return b && b->material == paint && b->transparent; }},
        {"another shape", [](MeshRenderer& r) { r.SetShape(PrimitiveShape::Sphere); },
         [&](const DrawBatch* b, const MeshRenderer&) { return b && b->mesh == sphere; }},
        {"switched off", [](MeshRenderer& r) { r.SetEnabled(false); },
         [](const DrawBatch* b, const MeshRenderer&) { return b == nullptr; }},
    };
    const glm::vec3 at(6, 0, 10);
    for (const bool whole : {true, false}) {
        eye.SetLocalPosition(whole ? glm::vec3(6, 5, -100) : glm::vec3(6, 0.5f, 20));
        eye.SetLocalEulerAngles({0, whole ? 0.0f : 180.0f, 0});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (whole ? ", cell in view" : ", cell cut"));
            // Four boxes in one cell, two of them behind the camera inside it.
            GameObject& group =
                Add(R"({"name": "Group", "children": [)" + Box("Changed", at.x, at.z, "Materials/Paint") + "," +
                    Box("Paint", 4, 10, "Materials/Paint") + "," + Box("Stone", 8, 10, "Materials/Stone") + "," +
                    Box("Back", 6, 30, "Materials/Paint") + "]}");
            auto& changed = *group.transform().Find("Changed")->gameObject().GetComponent<MeshRenderer>();
            for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
            const DrawBatch* before = BatchAt(Draw(), at);
            ASSERT_TRUE(before && before->material == paint && !before->transparent);
            EXPECT_EQ(renderer.frame().instances.size(), whole ? 4u : 3u);
            c.change(changed);
            const RenderFrame& frame = Draw();
            EXPECT_TRUE(c.shows(BatchAt(frame, at), changed));
            EXPECT_NE(BatchAt(frame, {4, 0, 10}), nullptr);
            paint->color.a = 1.0f;
            group.SetActive(false);
        }
    }
}

// Batches are numbered again once thousands of materials have come and gone: resting cells renumber theirs.
TEST_F(FrameBuilderTest, RestingRenderersKeepTheirBatchesWhenTheBatchesAreNumberedAgain) {
    Add(R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    Add(Box("Paint", 0, 10, "Materials/Paint"));
    Add(Box("Stone", 2, 10, "Materials/Stone"));
    for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
    // Boxes with a material each, more than the batches numbered at once.
    GameObject& crowd = Add(R"({"name": "Crowd"})");
    for (size_t i = 0; i <= RendererGrid::kMaxKeys; ++i)
        GameObject::Create("Own", &crowd.transform()).AddComponent<MeshRenderer>().material().color =
            Color{0, 0, static_cast<float>(i) / RendererGrid::kMaxKeys, 1};
    crowd.transform().SetLocalPosition({0, 0, 30});
    Draw();
    crowd.SetActive(false);
    const RenderFrame& frame = Draw();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(BatchAt(frame, {0, 0, 10})->material, Resources::LoadAsset<Material>("Materials/Paint"));
    EXPECT_EQ(BatchAt(frame, {2, 0, 10})->material, Resources::LoadAsset<Material>("Materials/Stone"));
}

TEST_F(FrameBuilderTest, LinesBecomeRibbonsFacingTheCamera) {
    Add(R"({"name": "Eye", "components": [{"type": "Camera"}]})");
    // Three points across the view at 10 units: the ribbon's width goes up and down the screen.
    auto& line = *Add(R"({"name": "Route", "components": [{"type": "LineRenderer", "width": 0.5,
        "color": [1, 1, 0, 1], "positions": [[0, 0, 10], [1, 0, 10], [2, 0, 10]]}]})")
                      .GetComponent<LineRenderer>();
    // Every corner lies half the width from the line, across both the line and the view of it.
    auto expectRibbonAround = [](const RenderFrame& frame, float height) {
        ASSERT_EQ(frame.billboards.size(), 12u);  // two segments of two triangles
        for (const BillboardVertex& v : frame.billboards) {
            const glm::vec3 onLine(v.position.x, height, 10.0f);
            const glm::vec3 offset = v.position - onLine;
            EXPECT_NEAR(glm::length(offset), 0.25f, 1e-4f);
            EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
            EXPECT_NEAR(glm::dot(offset, glm::normalize(onLine - frame.cameraPosition)), 0.0f, 1e-4f);
            EXPECT_EQ(v.color, (Color{1, 1, 0, 1}));
        }
    };
    expectRibbonAround(Draw(), 0.0f);
    // Local points follow the object.
    line.useWorldSpace = false;
    line.transform().SetLocalPosition({0, 3, 0});
    expectRibbonAround(Draw(), 3.0f);
    // What a frame kept of the line is made again for a moved object or a moved point.
    line.transform().SetLocalPosition({0, -2, 0});
    expectRibbonAround(Draw(), -2.0f);
    line.useWorldSpace = true;
    for (int i = 0; i < 3; ++i) line.SetPosition(i, {static_cast<float>(i), 1.5f, 10.0f});
    expectRibbonAround(Draw(), 1.5f);
    // Out of view it draws nothing.
    for (int i = 0; i < 3; ++i) line.SetPosition(i, {static_cast<float>(i), 0.0f, -10.0f});
    EXPECT_TRUE(Draw().billboards.empty());
    // Fewer than two points draw nothing.
    line.SetPositionCount(1);
    EXPECT_TRUE(Draw().billboards.empty());
    LogCapture lines;
    line.SetPosition(4, glm::vec3(1.0f));
    EXPECT_TRUE(lines.Contains("line: \"Route\" has no point 4"));
}

// Each line in view gets its own ribbon, in its own colour and width, one after another; lines out of view or of
// one point take no room between them.
TEST_F(FrameBuilderTest, EachLineInViewGetsItsOwnRibbon) {
    Add(R"({"name": "Eye", "components": [{"type": "Camera"}]})");
    struct Case {
        const char* positions;
        Color color;
        float width, height;
        size_t corners;
    };
    const Case cases[] = {
        {"[[-1, 0, 10], [1, 0, 10]]", {1, 0, 0, 1}, 0.2f, 0.0f, 6},
        {"[[0, 0, -10], [1, 0, -10]]", {0, 0, 1, 1}, 0.2f, 0.0f, 0},  // behind the camera
        {"[[0, 1, 10]]", {1, 1, 1, 1}, 0.2f, 1.0f, 0},
        {"[[-2, 2, 10], [0, 2, 10], [2, 2, 10]]", {0, 1, 0, 1}, 0.6f, 2.0f, 12},
    };
    size_t corners = 0;
    for (const Case& c : cases) {
        Add(R"({"name": "Line", "components": [{"type": "LineRenderer", "width": )" + std::to_string(c.width) +
            R"(, "color": [)" + std::to_string(c.color.r) + ", " + std::to_string(c.color.g) + ", " +
            std::to_string(c.color.b) + R"(, 1], "positions": )" + c.positions + "}]}");
        corners += c.corners;
    }
    const RenderFrame& frame = Draw();
    ASSERT_EQ(frame.billboards.size(), corners);
    for (const Case& c : cases) {
        size_t found = 0;
        for (const BillboardVertex& v : frame.billboards) {
            if (v.color != c.color) continue;
            ++found;
            EXPECT_NEAR(glm::length(v.position - glm::vec3(v.position.x, c.height, 10.0f)), 0.5f * c.width, 1e-4f);
        }
        EXPECT_EQ(found, c.corners) << c.positions;
    }
}

// The sun's shadow map is fitted around the ground a camera looking down sees; its casters are the opaque
// renderers in it, one batch per mesh, the sun's side of the view included (a tower out of view whose shadow
// falls into it); see-through renderers, what lies on the ground (a road) and those far off cast nothing, moving
// or resting in the grid. A light without shadows has none.
TEST_F(FrameBuilderTest, TheSunsShadowCastersAreTheOpaqueMeshesAroundTheView) {
    Add(R"({"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
            "components": [{"type": "Camera"}]})");
    Add(R"({"name": "Sun", "rotation": [30, 0, 0], "components": [{"type": "Light"}]})");
    Add(Box("Car", 0, 0, "Materials/Paint"));
    Add(Box("Drum", 2, 0, "Materials/Paint", R"(, "shape": "Cylinder")"));
    Add(Box("Glass", -2, 0, "Materials/Glass"));
    // 60 m towards the sun, which stands 30 degrees high; 34 m tall: its shadow reaches 59 m, into the view.
    Add(R"({"name": "Tower", "position": [0, 17, -60], "components": [
            {"type": "MeshRenderer", "size": [4, 34, 4], "sharedMaterial": "Materials/Stone"}]})");
    Add(Box("Far", 500, 500, "Materials/Stone"));
    Add(R"({"name": "Road", "position": [0, 0.05, 0], "components": [
            {"type": "MeshRenderer", "size": [8, 0.1, 8], "sharedMaterial": "Materials/Stone"}]})");

    const RenderFrame* frame = &Draw();
    ASSERT_TRUE(frame->shadows);
    EXPECT_EQ(frame->culled, 2);  // the tower and the far box are out of view
    ASSERT_EQ(frame->casterBatches.size(), 2u);
    const Mesh* box = &Primitives::Shared(PrimitiveShape::Box, 24);
    for (const DrawBatch& b : frame->casterBatches) {
        EXPECT_EQ(b.material, nullptr);
        EXPECT_EQ(b.count, b.mesh == box ? 2u : 1u);  // the car and the tower; the drum
    }
    EXPECT_EQ(frame->casters.size(), 3u);
    // Everything in view lands inside the shadow map.
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(4, 0, 3), glm::vec3(-4, 0, -3)}) {
        const glm::vec4 q = frame->lightViewProjection * glm::vec4(p, 1.0f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_LT(std::abs(q[axis]), 1.0f) << axis;
    }
    EXPECT_GT(frame->shadowTexel, 0.0f);
    // The same once all of them rest in the grid; the road raised off the ground casts.
    for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
    EXPECT_EQ(Draw().casters.size(), 3u);
    Transform& road = world.Find("Road")->transform();
    road.SetLocalPosition({0, 3, 0});
    EXPECT_EQ(Draw().casters.size(), 4u);
    road.SetLocalPosition({0, 0.05f, 0});
    for (int i = 0; i < RendererGrid::kRestFrames; ++i) Draw();
    EXPECT_EQ(Draw().casters.size(), 3u);

    world.Find("Sun")->GetComponent<Light>()->shadows = false;
    frame = &Draw();
    EXPECT_FALSE(frame->shadows);
    EXPECT_TRUE(frame->casters.empty());
    EXPECT_TRUE(frame->casterBatches.empty());
}

// A registry of the test's own beside the test program's: look-ups by registered type hold across both.
void RegisterPhysicsOnce() {
    static const TypeRegistry physicsTypes = [] {
        TypeRegistry types;
        RegisterPhysicsTypes(types);
        return types;
    }();
}

// Still particles 0.4 across 10 units ahead of the camera at the origin: no speed, no gravity, no collisions.
ParticleSystem& StillParticles(PhysicsScene& scene, const char* name, ParticleShape shape) {
    ParticleSystem& system = scene.Object(name, glm::vec3(0, 0, 10)).AddComponent<ParticleSystem>();
    system.shape = shape;
    system.startSpeed = 0.0f;
    system.gravityModifier = 0.0f;
    system.collides = false;
    system.startSize = 0.4f;
    return system;
}

TEST(ParticleBillboardTest, LiveParticlesAreDotsFacingTheCameraThatFadeWithAge) {
    RegisterPhysicsOnce();
    PhysicsScene scene;
    scene.Object("Eye", glm::vec3(0.0f)).AddComponent<Camera>();
    ParticleSystem& jet = StillParticles(scene, "Jet", ParticleShape::Dot);
    jet.startLifetime = 2.0f;
    jet.startColor = {1, 0, 0, 1};
    scene.Run(0.5f);
    ASSERT_GT(jet.particles().size(), 5u);

    HeadlessRenderer renderer;
    renderer.Render(UiDrawList{});
    const auto& vertices = renderer.frame().billboards;
    ASSERT_EQ(vertices.size(), jet.particles().size() * 6);
    for (size_t i = 0; i < vertices.size(); i += 6) {
        const Particle& p = jet.particles()[i / 6];
        // The quad's first corner is down and left of the particle, its fifth up and right: 0.4 across,
        // in the plane facing the camera.
        EXPECT_NEAR(vertices[i].position.x, -0.2f, 1e-5f);
        EXPECT_NEAR(vertices[i].position.y, -0.2f, 1e-5f);
        EXPECT_NEAR(vertices[i + 4].position.x, 0.2f, 1e-5f);
        EXPECT_NEAR(vertices[i + 4].position.y, 0.2f, 1e-5f);
        EXPECT_NEAR(vertices[i].position.z, 10.0f, 1e-5f);
        EXPECT_NEAR(vertices[i].color.a, 1.0f - p.age / p.lifetime, 1e-5f);
        EXPECT_LT(vertices[i].color.a, 1.0f);
        EXPECT_GT(vertices[i].color.a, 0.7f);
    }
    jet.gameObject().SetActive(false);
    renderer.Render(UiDrawList{});
    EXPECT_TRUE(renderer.frame().billboards.empty());
}

// Confetti: solid paper rectangles (0.4 by 0.24 for a size of 0.4) of the palette's colours, darker as they
// turn edge-on, tumbling from frame to frame. Sparks: solid streaks one and a half sizes long trailing
// behind the particle along its flight, 0.18 of a size wide.
TEST(ParticleBillboardTest, ConfettiTumbleAsSolidRectanglesAndSparksStreakAlongTheirFlight) {
    RegisterPhysicsOnce();
    PhysicsScene scene;
    scene.Object("Eye", glm::vec3(0.0f)).AddComponent<Camera>();
    ParticleSystem& confetti = StillParticles(scene, "Confetti", ParticleShape::Confetti);
    confetti.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    confetti.emissionRate = 120.0f;  // enough that every colour is drawn whatever the random sequence has reached
    scene.Run(0.5f);
    ASSERT_GT(confetti.particles().size(), 5u);

    HeadlessRenderer renderer;
    renderer.Render(UiDrawList{});
    std::vector<BillboardVertex> before = renderer.frame().billboards;
    ASSERT_EQ(before.size(), confetti.particles().size() * 6);
    bool shown[3] = {false, false, false};
    for (size_t i = 0; i < before.size(); i += 6) {
        // Corners p, q, r, q, s, r of centre -+ a -+ b.
        const glm::vec3 a = (before[i + 1].position - before[i].position) * 0.5f;
        const glm::vec3 b = (before[i + 2].position - before[i].position) * 0.5f;
        EXPECT_NEAR(glm::length(a), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::length(b), 0.12f, 1e-4f);
        EXPECT_NEAR(glm::dot(a, b), 0.0f, 1e-5f);
        EXPECT_EQ(before[i].uv, glm::vec2(0.5f));  // solid: no round edge
        const Color c = before[i].color;
        const int lit = (c.r > 0.5f) + (c.g > 0.5f) + (c.b > 0.5f), dark = (c.r == 0) + (c.g == 0) + (c.b == 0);
        EXPECT_EQ(lit, 1);
        EXPECT_EQ(dark, 2);
        for (int k = 0; k < 3; ++k) shown[k] = shown[k] || (&c.r)[k] > 0.5f;
    }
    EXPECT_TRUE(shown[0] && shown[1] && shown[2]);
    scene.Run(0.1f);
    renderer.Render(UiDrawList{});
    EXPECT_NE(renderer.frame().billboards[0].position, before[0].position);  // the oldest one turned
    confetti.gameObject().SetActive(false);

    // Sparks flying right, across the view.
    GameObject& emitter = scene.Object("Sparks", glm::vec3(0, 0, 10));
    emitter.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    ParticleSystem& sparks = emitter.AddComponent<ParticleSystem>();
    sparks.shape = ParticleShape::Spark;
    sparks.startSpeed = 5.0f;
    sparks.spreadAngle = 0.0f;
    sparks.gravityModifier = 0.0f;
    sparks.collides = false;
    sparks.startSize = 0.4f;
    scene.Run(0.3f);
    ASSERT_GT(sparks.particles().size(), 2u);
    renderer.Render(UiDrawList{});
    const auto& streaks = renderer.frame().billboards;
    ASSERT_EQ(streaks.size(), sparks.particles().size() * 6);
    for (size_t i = 0; i < streaks.size(); i += 6) {
        const Particle& p = sparks.particles()[i / 6];
        float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
            left = std::min(left, streaks[k].position.x);
            right = std::max(right, streaks[k].position.x);
            low = std::min(low, streaks[k].position.y);
            high = std::max(high, streaks[k].position.y);
        }
        EXPECT_NEAR(right, p.position.x, 1e-4f);
        EXPECT_NEAR(right - left, 0.6f, 1e-4f);
        EXPECT_NEAR(high - low, 0.072f, 1e-4f);
        EXPECT_EQ(streaks[i].uv, glm::vec2(0.5f));
    }
}

// Snowflakes: three bars a size long and a fifth of that wide, crossed at 60 degrees in the plane facing the
// camera; from frame to frame a flake turns and sways across the view as it falls.
TEST(ParticleBillboardTest, SnowflakesAreSixArmedStarsFacingTheCameraThatSwayAsTheyFall) {
    RegisterPhysicsOnce();
    PhysicsScene scene;
    scene.Object("Eye", glm::vec3(0.0f)).AddComponent<Camera>();
    ParticleSystem& snow = StillParticles(scene, "Snow", ParticleShape::Flake);
    scene.Run(0.5f);
    ASSERT_GT(snow.particles().size(), 5u);

    HeadlessRenderer renderer;
    renderer.Render(UiDrawList{});
    const std::vector<BillboardVertex> before = renderer.frame().billboards;
    ASSERT_EQ(before.size(), snow.particles().size() * 18);
    for (size_t i = 0; i < before.size(); i += 18) {
        glm::vec3 bars[3];
        for (int bar = 0; bar < 3; ++bar) {
            const BillboardVertex* quad = &before[i + 6 * static_cast<size_t>(bar)];
            const glm::vec3 a = (quad[1].position - quad[0].position) * 0.5f;
            const glm::vec3 b = (quad[2].position - quad[0].position) * 0.5f;
            EXPECT_NEAR(glm::length(a), 0.2f, 1e-4f);
            EXPECT_NEAR(glm::length(b), 0.04f, 1e-4f);
            EXPECT_NEAR(a.z, 0.0f, 1e-5f) << "in the plane facing the camera";
            EXPECT_NEAR(b.z, 0.0f, 1e-5f);
            EXPECT_EQ(quad[0].uv, glm::vec2(0.5f));
            bars[bar] = glm::normalize(a);
        }
        EXPECT_NEAR(std::abs(glm::dot(bars[0], bars[1])), 0.5f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(bars[1], bars[2])), 0.5f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(bars[0], bars[2])), 0.5f, 1e-4f);
    }
    // The oldest flake, unmoved by physics, has turned and drifted sideways a little later.
    const glm::vec3 centre = (before[0].position + before[4].position) * 0.5f;
    scene.Run(0.3f);
    renderer.Render(UiDrawList{});
    const auto& after = renderer.frame().billboards;
    const glm::vec3 moved = (after[0].position + after[4].position) * 0.5f - centre;
    EXPECT_GT(std::abs(moved.x), 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NE(after[1].position - after[0].position, before[1].position - before[0].position);
}

}  // namespace
}  // namespace dd
