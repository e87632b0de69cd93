// RendererGrid: the enabled mesh renderers, kept so the gather visits what moves and what may be in view, not
// everything that exists. A renderer whose object has not moved for a while rests in a cell of a coarse grid over
// the ground (x, z); one wider than a cell rests in a grid of larger cells. A cell keeps its renderers' draw data
// in order of batch (material and mesh): their bounding spheres, batch numbers and model matrices, and a box around
// them. A view tests the box; a box wholly inside gives its matrices as one run per batch, a box it cuts has
// its spheres tested. Renderers that moved lately are kept in a list and worked out one by one every frame.
// MeshRenderer keeps its place here (OnEnable, OnDisable, TransformMoved, and its setters and own material copy
// through Reshaped); a change takes the renderer out of its cell, so no cell's data is ever stale. The renderer's
// FrameBuilder calls Settle once a frame, then Gather with the views it culls against. The grid numbers the batches
// (BatchKey). Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class Material;
class Mesh;
class MeshRenderer;

class RendererGrid {
public:
    // The material (null: plain white) and mesh of a batch, numbered in the order first seen, and the number of
    // its mesh among the shadow casters' batches (one per mesh).
    struct BatchKey {
        const Material* material;
        const Mesh* mesh;
        uint32_t casterBatch;
    };
    // `count` model matrices of one batch, one after another: a renderer's, or a cell's of one batch.
    struct Run {
        const glm::mat4* models;
        uint32_t count;
        uint32_t batch;
    };

    static void Add(MeshRenderer& renderer);
    static void Remove(MeshRenderer& renderer);
    // Its object moved: out of its cell, if resting, and into the list of moving renderers.
    static void Moved(MeshRenderer& renderer);

    // Once a frame, before gathering: works out the moving renderers' bounds; those still long enough rest.
    static void Settle();
    // Lists in `inView` the model matrices of every renderer whose bounding sphere is not wholly outside one of
    // the six `view` planes (inside: dot(plane.xyz, p) + plane.w >= 0), and in `casters` those inside the
    // `shadow` planes (when given) that stand above the ground (what lies on it would only shade itself). Returns
    // how many were left out of the view.
    static int Gather(const glm::vec4 (&view)[6], const glm::vec4 (*shadow)[6], std::vector<Run>& inView,
                      std::vector<Run>& casters);
    // Its size, shape or material changed: its bounds and model matrix are worked out again, and it counts as
    // moved.
    static void Reshaped(MeshRenderer& renderer);

    static const std::vector<BatchKey>& keys() { return _keys; }
    static const std::vector<const Mesh*>& casterMeshes() { return _casterMeshes; }

    static constexpr float kCellSize = 32.0f;  // metres along x and z, for renderers of a radius up to that
    static constexpr int kLevels = 12;         // grids of cells twice as large as the one before, for wider ones
    static constexpr int kRestFrames = 30;     // frames unmoved before a renderer rests in a cell
    static constexpr size_t kMaxKeys = 4096;   // then the batches are numbered again from the start

private:
    struct Entry {
        glm::vec4 sphere;  // centre, radius
        uint32_t batch;
        bool casts;  // the renderer's Bounds::casts
        MeshRenderer* renderer;
    };
    // Entries [first, end) of a cell are of one batch; from `casting` on they cast shadows.
    struct Block {
        uint32_t batch, first, casting, end;
    };
    struct Cell {
        glm::vec3 low{0.0f}, high{0.0f};  // around every renderer it held since it was last empty
        std::vector<Entry> entries;       // in order of batch, then casting, while `ordered`
        std::vector<glm::mat4> models;    // of the entries, in their order
        std::vector<Block> blocks;
        bool ordered = true;
        uint32_t numbering = 0;  // the numbering of batches its entries' numbers are from
    };
    static constexpr int kOutside = -1;

    static void Measure(MeshRenderer& renderer);  // its bounds and model matrix from its pose, size and mesh
    static void Rest(MeshRenderer& renderer);
    static void Leave(MeshRenderer& renderer);  // out of its cell or of the moving list
    static void Order(Cell& cell);              // its entries by batch, its matrices and blocks
    // Adds to `runs` the matrices of the cell's renderers (its casters only, if `casters`) inside the first `count`
    // planes; returns how many were left out.
    static int Find(const Cell& cell, const glm::vec4* planes, int count, bool casters, std::vector<Run>& runs);
    static uint32_t BatchOf(MeshRenderer& renderer);
    static uint32_t NewBatch(const Material* material, const Mesh* mesh);
    // Copies the planes that cut the box into `cutting` and returns how many, or kOutside when the box is wholly
    // outside one of them.
    static int Cutting(const glm::vec4 (&planes)[6], const glm::vec3& low, const glm::vec3& high,
                       glm::vec4 (&cutting)[6]);

    static inline std::vector<MeshRenderer*> _moving;
    static inline std::vector<Cell> _cells;
    static inline std::unordered_map<uint64_t, uint32_t> _cellAt;  // by the cell's level, x, z
    static inline std::vector<BatchKey> _keys;
    static inline std::vector<const Mesh*> _casterMeshes;
    static inline uint32_t _numbering = 0;  // counts the times the batches were numbered again
};

}  // namespace dd
