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

class FrameBuilder {
public:
    // Fills `frame` for a target of `width` x `height` pixels showing a window of `uiSize` pixels.
    void Build(RenderFrame& frame, int width, int height, glm::vec2 uiSize);

private:
    struct Item {
        bool transparent;
        const Material* material;
        const Mesh* mesh;
        uint32_t matrix;  // index into _matrices
    };
    void FitShadow(RenderFrame& frame, const Camera& camera, const Light& sun);
    void AddMeshes(RenderFrame& frame);
    // Sorts `items` and appends them as batches, a new one wherever the material or the mesh changes.
    void AddBatches(std::vector<Item>& items, std::vector<DrawBatch>& batches, std::vector<glm::mat4>& instances) const;
    void AddLines(RenderFrame& frame);
    void AddParticles(RenderFrame& frame, glm::vec3 right, glm::vec3 up);

    std::vector<Item> _items;
    std::vector<Item> _casters;
    std::vector<glm::mat4> _matrices;
    glm::vec4 _planes[6];
    glm::vec4 _shadowPlanes[6];
    const RenderSettings _defaults{};  // the look of a scene without RenderSettings
    const Material _white{};           // for renderers without a material
};

}  // namespace dd
