// RenderFrame: everything one frame draws, gathered from the scene by FrameBuilder and handed to a
// renderer to submit: the camera, light, sky and fog, instance batches (one per material and mesh, opaque
// first), the sun's shadow map (its projection and the shadow casters, one batch per mesh) and the
// camera-facing ribbons and quads of lines and particles. Reused every frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math/Color.h"

namespace dd {

class Material;
class Mesh;

// One instanced draw: `count` matrices from `firstInstance` of RenderFrame::instances.
struct DrawBatch {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t count = 0;
    bool transparent = false;
};

// A corner of a camera-facing quad: uv (0.5, 0.5) everywhere gives a solid ribbon, corners 0..1 a round dot.
struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

struct RenderFrame {
    int width = 0;  // pixels of the target drawn into
    int height = 0;
    glm::vec2 uiSize{0.0f};  // the window pixels that UI quads are given in (the target may be larger)

    bool hasCamera = false;  // without one only the UI is drawn, over black
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};

    glm::vec3 towardLight{0.0f, 1.0f, 0.0f};  // unit vector from surfaces to the sun
    glm::vec3 lightColor{0.0f};               // colour times intensity; zero without a light
    glm::vec3 ambient{0.0f};
    glm::vec3 skyTop{0.0f};
    glm::vec3 skyHorizon{0.0f};
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;  // fogEnd <= fogStart: no fog

    static constexpr int kShadowMapSize = 2048;  // texels each way
    bool shadows = false;                        // the sun casts shadows this frame
    glm::mat4 lightViewProjection{1.0f};         // world to the shadow map's clip space
    float shadowTexel = 0.0f;                    // world units one shadow-map texel spans

    std::vector<glm::mat4> instances;         // model matrices, grouped by batch
    std::vector<DrawBatch> batches;           // opaque batches, then see-through ones
    std::vector<glm::mat4> casters;           // model matrices of the shadow casters, grouped by batch
    std::vector<DrawBatch> casterBatches;     // one per mesh (no material)
    std::vector<BillboardVertex> billboards;  // triangles, six vertices per quad
    int culled = 0;                           // mesh renderers left out as outside the view
};

}  // namespace dd
