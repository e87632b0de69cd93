// FrameBuilder: turns the enabled cameras, lights, render settings, mesh and line renderers and particle
// systems into a RenderFrame, culling what the camera cannot see and sorting the rest into one batch per
// material and mesh; fits the sun's shadow map around the ground the camera sees and gathers the opaque
// meshes inside it as casters, one batch per mesh. No callbacks; owned by a renderer, whose lists it reuses so a warm
// frame allocates nothing.
#pragma once

#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderFrame.h"
#include "platform/engine/render/RenderSettings.h"

namespace dd {

class Camera;
class Light;
class MeshRenderer;

class FrameBuilder {
public:
    // Fills `frame` for a target of `width` x `height` pixels showing a window of `uiSize` pixels.
    void Build(RenderFrame& frame, int width, int height, glm::vec2 uiSize);

private:
    struct Item {
        bool transparent;
        uint32_t batch;          // index into _keys
        const glm::mat4* model;  // the renderer's
    };
    // The material and mesh of a batch, numbered in the order first seen; each renderer keeps its numbers.
    struct BatchKey {
        const Material* material;
        const Mesh* mesh;
    };
    static constexpr size_t kMaxKeys = 4096;
    // The number of the pair, `kept` when it still names it (else it is made so).
    uint32_t BatchOf(uint32_t& kept, const Material* material, const Mesh* mesh) {
        if (kept < _keys.size() && _keys[kept].material == material && _keys[kept].mesh == mesh) return kept;
        return NewBatch(kept, material, mesh);
    }
    uint32_t NewBatch(uint32_t& kept, const Material* material, const Mesh* mesh);
    void FitShadow(RenderFrame& frame, const Camera& camera, const Light& sun);
    void AddMeshes(RenderFrame& frame);
    // Appends `items` as one batch per material and mesh, opaque ones first.
    void AddBatches(const std::vector<Item>& items, std::vector<DrawBatch>& batches, std::vector<glm::mat4>& instances);
    void AddLines(RenderFrame& frame);
    void AddParticles(RenderFrame& frame, glm::vec3 right, glm::vec3 up);

    std::vector<Item> _items;
    std::vector<Item> _casters;
    std::vector<MeshRenderer*> _found;         // what the grid found in view
    std::vector<MeshRenderer*> _foundCasters;  // and in the shadow map's box, standing above the ground
    std::vector<BatchKey> _keys;
    std::vector<uint32_t> _starts;  // per batch (opaque, then see-through): its count, then where it starts
    glm::vec4 _planes[6];
    glm::vec4 _shadowPlanes[6];
    const RenderSettings _defaults{};  // the look of a scene without RenderSettings
    const Material _white{};           // for renderers without a material
};

}  // namespace dd
