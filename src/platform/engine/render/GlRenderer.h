// GlRenderer: submits frames to OpenGL 3.3 core or OpenGL ES 3.0 — the sun's shadow map (depth from the sun,
// one instanced draw per caster mesh, drawn again only when its casters or its box changed), then sky, lit and shadowed
// instanced batches, see-through batches, billboards, then the UI — and captures the screen through an offscreen
// framebuffer, multisampled (4x where the GPU can) like the window's surface and resolved before it is read.
// Needs the Window's context to be current while it lives; owned by the Application.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/render/GlApi.h"
#include "platform/engine/render/GlProgram.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace dd {

class Mesh;

class GlRenderer : public Renderer {
public:
    // Null, with a log line, when the context lacks a GL function or a shader does not build.
    static std::unique_ptr<GlRenderer> Create(bool gles);
    ~GlRenderer() override;

    bool Capture(const std::filesystem::path& file, int superSize) override;
    void Pace() override;
    void Finish() override;

protected:
    int Submit(const RenderFrame& frame, const UiDrawList& ui) override;

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        Color color;
    };
    // A vertex buffer refilled every frame; it grows, never shrinks.
    struct Stream {
        uint32_t buffer = 0;
        size_t capacity = 0;  // bytes
    };

    GlRenderer() = default;
    bool Init(bool gles);
    void MakeShadowMap();
    void Fill(Stream& stream, const void* data, size_t bytes);
    void BindTexture(const Texture* texture);
    void Upload(const Mesh& mesh);
    void DrawInstanced(const DrawBatch& batch, uint32_t instanceBuffer);
    int DrawShadows(const RenderFrame& frame);
    bool ShadowMapHolds(const RenderFrame& frame) const;
    int DrawSky(const RenderFrame& frame);
    int DrawBatches(const RenderFrame& frame);
    int DrawBillboards(const RenderFrame& frame);
    int DrawUi(const RenderFrame& frame, const UiDrawList& ui);

    uint32_t _context = 0;    // this renderer's mark on the meshes and textures it uploaded
    uint32_t _target = 0;     // the framebuffer a frame is drawn into: the window's (0) or a capture's
    int _samples = 0;         // of a capture's framebuffer
    GLsync _shown = nullptr;  // set when the last frame shown has been drawn
    GlProgram _litProgram, _shadowProgram, _skyProgram, _billboardProgram, _uiProgram;
    struct {
        int viewProjection, uvScale, mainTex, color, towardLight, lightColor, ambient, cameraPosition, fogColor,
            fogRange, shadowMap, lightViewProjection, shadowTexel;
    } _litAt{};
    int _shadowLightAt = -1;
    struct {
        int inverseViewProjection, cameraPosition, top, horizon;
    } _skyAt{};
    struct {
        int viewProjection, cameraPosition, fogColor, fogRange;
    } _billboardAt{};
    struct {
        int windowSize, texture;
    } _uiAt{};

    Texture _white;            // stands in for a missing texture
    uint32_t _repeat = 0;      // sampler for meshes: tiles
    uint32_t _clamp = 0;       // sampler for the UI: no bleeding from the opposite edge
    uint32_t _emptyArray = 0;  // the sky's vertex array (no attributes)
    uint32_t _billboardArray = 0;
    uint32_t _uiArray = 0;
    Stream _instances, _casters, _billboards, _uiStream;
    // The shadow map: a depth texture, the framebuffer that draws into it (0 when the GPU has none) and
    // the sampler that compares against it.
    uint32_t _shadowMap = 0, _shadowFramebuffer = 0, _shadowSampler = 0;
    // What the shadow map was last drawn from: the sun's projection and the casters. While a frame's are the
    // same (nothing in the shadow box moved, the camera stood still), the map is used as it is.
    bool _shadowDrawn = false;
    glm::mat4 _shadowLight{1.0f};
    std::vector<glm::mat4> _shadowCasters;
    std::vector<DrawBatch> _shadowBatches;
    std::vector<UiVertex> _uiVertices;
    // GL names made for meshes and textures, deleted with the renderer.
    std::vector<uint32_t> _meshArrays, _meshBuffers, _textures;
};

}  // namespace dd
