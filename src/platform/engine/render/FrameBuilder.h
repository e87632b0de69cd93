// FrameBuilder: turns the enabled cameras, lights, render settings, mesh and line renderers and particle
// systems into a RenderFrame, culling what the camera cannot see and sorting the rest into one batch per
// material and mesh; fits the sun's shadow map around the ground the camera sees and gathers the opaque
// meshes inside it as casters, one batch per mesh (RendererGrid finds both and numbers the batches). No callbacks;
// owned by a renderer, whose lists it reuses so a warm frame allocates nothing.
#pragma once

#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderFrame.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/RendererGrid.h"

namespace dd {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;

class FrameBuilder {
public:
    // Fills `frame` for a target of `width` x `height` pixels showing a window of `uiSize` pixels.
    void Build(RenderFrame& frame, int width, int height, glm::vec2 uiSize);

private:
    void FitShadow(RenderFrame& frame, const Camera& camera, const Light& sun);
    void AddMeshes(RenderFrame& frame);
    // The instances of one slot (a batch), laid out one after another.
    struct Group {
        uint32_t slot, first, count;
    };
    // Copies the runs' matrices into `instances` grouped by their `_slots` (one per run, below `slots`; kSkip: left
    // out), in the order of the slots; leaves the groups in `_groups`.
    void Lay(const std::vector<RendererGrid::Run>& runs, size_t slots, std::vector<glm::mat4>& instances);
    void AddLines(RenderFrame& frame);
    void AddParticles(RenderFrame& frame, glm::vec3 right, glm::vec3 up);

    static constexpr uint32_t kSkip = UINT32_MAX;
    std::vector<RendererGrid::Run> _inView;   // what the grid found in view
    std::vector<RendererGrid::Run> _casters;  // and in the shadow map's box, standing above the ground
    std::vector<uint32_t> _slots;             // per run
    std::vector<Group> _groups;               // the slots with instances
    std::vector<const LineRenderer*> _lines;  // in view
    std::vector<uint32_t> _at;                // per slot: 0 but in Lay, where its count and then its place is kept
    glm::vec4 _planes[6];
    glm::vec4 _shadowPlanes[6];
    const RenderSettings _defaults{};  // the look of a scene without RenderSettings
    const Material _white{};           // for renderers without a material
};

}  // namespace dd
