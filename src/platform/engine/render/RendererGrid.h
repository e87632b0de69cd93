// RendererGrid: the enabled mesh renderers, kept so the gather visits what moves and what may be in view, not
// everything that exists. A renderer whose object has not moved for a while rests in a cell of a coarse grid
// over the ground (x, z), which keeps its renderers' bounding spheres and a box around them: a view tests the
// box, and only a box it cuts has its spheres tested. Renderers that moved lately are kept in a list and
// worked out one by one every frame. MeshRenderer keeps its place here (OnEnable, OnDisable, TransformMoved);
// the renderer's FrameBuilder calls Settle once a frame, then Gather with the views it culls against. A renderer's
// size, shape and segments are read when it joins, moves or has them set (its setters call Reshaped). Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class MeshRenderer;

class RendererGrid {
public:
    static void Add(MeshRenderer& renderer);
    static void Remove(MeshRenderer& renderer);
    // Its object moved: out of its cell, if resting, and into the list of moving renderers.
    static void Moved(MeshRenderer& renderer);

    // Once a frame, before gathering: works out the moving renderers' bounds; those still long enough rest.
    static void Settle();
    // Lists in `inView` every renderer whose bounding sphere is not wholly outside one of the six `view` planes
    // (inside: dot(plane.xyz, p) + plane.w >= 0), and in `casters` those inside the `shadow` planes (when given)
    // that stand above the ground (what lies on it would only shade itself). Returns how many were left out of
    // the view.
    static int Gather(const glm::vec4 (&view)[6], const glm::vec4 (*shadow)[6], std::vector<MeshRenderer*>& inView,
                      std::vector<MeshRenderer*>& casters);
    // Its size or shape changed: its bounds and model matrix are worked out again, and it counts as moved.
    static void Reshaped(MeshRenderer& renderer);

    static constexpr float kCellSize = 32.0f;  // metres along x and z
    static constexpr int kRestFrames = 30;     // frames unmoved before a renderer rests in a cell

private:
    struct Entry {
        MeshRenderer* renderer;
        glm::vec4 center;  // w = 1
        float radius;
        bool casts;  // the renderer's Bounds::casts
    };
    struct Cell {
        glm::vec3 low{0.0f}, high{0.0f};  // around every sphere it held since it was last empty
        std::vector<Entry> entries;
    };
    static constexpr int kOutside = -1;

    static void Measure(MeshRenderer& renderer);  // its bounds and model matrix from its pose, size and mesh
    static void Rest(MeshRenderer& renderer);
    static void Leave(MeshRenderer& renderer);  // out of its cell or of the moving list
    // Copies the planes that cut the box into `cutting` and returns how many, or kOutside when the box is wholly
    // outside one of them.
    static int Cutting(const glm::vec4 (&planes)[6], const glm::vec3& low, const glm::vec3& high,
                       glm::vec4 (&cutting)[6]);

    static inline std::vector<MeshRenderer*> _moving;
    static inline std::vector<Cell> _cells;
    static inline std::unordered_map<uint64_t, uint32_t> _cellAt;  // by the cell's x, z
};

}  // namespace dd
