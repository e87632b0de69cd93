// The cells of resting renderers, the list of moving ones, and culling them against a view.
#include "platform/engine/render/RendererGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/Transform.h"
#include "platform/engine/render/MeshRenderer.h"

namespace dd {

// Turns the enabled renderers into runs of model matrices, from a list of moving ones and from
// grid cells of resting ones. Add puts a renderer in the list; Settle refreshes the bounds there
// and hands whatever has stayed still for long enough to Rest, while Moved brings a rested one
// back. Gather relies on the bounds Settle left, so it has to run after it, and it sorts a changed
// cell only once a view reaches that cell. A renderer's _place mirrors its index in the list or
// cell, so code that shifts an element must also rewrite its slot.
void RendererGrid::Measure(MeshRenderer& renderer) {
    MeshRenderer::Bounds& bounds = renderer._bounds;
    const Mesh& mesh = renderer.mesh();
    const Transform& transform = renderer.transform();
    bounds.model = transform.localToWorldMatrix();
    // Brings the mesh from its modelled size to the renderer's: a size of 4 over a unitSize of 2
    // doubles that column.
    const glm::vec3 stretch = renderer.size() / mesh.unitSize;
    for (int axis = 0; axis < 3; ++axis) bounds.model[axis] *= stretch[axis];
    const glm::mat4& m = bounds.model;
    // The longest column sets the sphere's radius, compared squared so that one root is enough:
    // columns of length 1, 3 and 2 give 9, and a radius three times the mesh's.
    const float scale2 =
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
    // Settle compares this stamp with the transform's to tell whether the bounds are out of date.
    bounds.worldStamp = transform.worldStamp();
    bounds.mesh = &mesh;
    bounds.center = m[3];
    bounds.radius = mesh.boundsRadius * std::sqrt(scale2);
    // What lies on the ground (the ground itself, roads, kerbs, markings: its box tops out below 0.3 m) would
    // only shade itself.
    const glm::vec3 unit = mesh.unitSize;
    // The columns already hold the stretch, so with unitSize they span the full box, and half of
    // that rises above the centre. A slab 0.2 m high centred at y = 0.1 tops out at 0.2 and casts
    // nothing.
    bounds.casts =
        m[3].y + 0.5f * (std::abs(m[0].y) * unit.x + std::abs(m[1].y) * unit.y + std::abs(m[2].y) * unit.z) >= 0.3f;
}

// Measures at once, because Settle looks only at the transform and would miss a new size or mesh.
void RendererGrid::Reshaped(MeshRenderer& renderer) {
    Moved(renderer);
    Measure(renderer);
}

void RendererGrid::Add(MeshRenderer& renderer) {
    Measure(renderer);
    renderer._place = {MeshRenderer::Place::kMoving, static_cast<uint32_t>(_moving.size()), 0};
    _moving.push_back(&renderer);
}

void RendererGrid::Remove(MeshRenderer& renderer) {
    Leave(renderer);
    renderer._place.cell = MeshRenderer::Place::kNowhere;
}

// Leaves the bounds as they are, since Settle measures what is in the list. A renderer outside the
// grid is ignored, and one already in the list only has its count of still frames restarted.
void RendererGrid::Moved(MeshRenderer& renderer) {
    MeshRenderer::Place& place = renderer._place;
    if (place.cell == MeshRenderer::Place::kNowhere) return;
    place.still = 0;
    if (place.cell == MeshRenderer::Place::kMoving) return;
    Leave(renderer);
    place = {MeshRenderer::Place::kMoving, static_cast<uint32_t>(_moving.size()), 0};
    _moving.push_back(&renderer);
}

// Fills the gap with the last element, so removal takes constant time but changes the order. The
// old slot stays in _place, which the caller must overwrite afterwards.
void RendererGrid::Leave(MeshRenderer& renderer) {
    const MeshRenderer::Place& place = renderer._place;
    if (place.cell == MeshRenderer::Place::kMoving) {
        _moving[place.slot] = _moving.back();
        _moving[place.slot]->_place.slot = place.slot;
        _moving.pop_back();
    } else if (place.cell >= 0) {
        Cell& cell = _cells[static_cast<size_t>(place.cell)];
        cell.entries[place.slot] = cell.entries.back();
        cell.entries[place.slot].renderer->_place.slot = place.slot;
        cell.entries.pop_back();
        // The models and blocks still describe the old entries until Order rebuilds them.
        cell.ordered = false;
    }
}

void RendererGrid::Rest(MeshRenderer& renderer) {
    const MeshRenderer::Bounds& bounds = renderer._bounds;
    // A renderer wider than a cell rests in a grid of cells twice as large, or four times, until one spans its
    // radius, so no cell's box reaches far beyond its own square.
    uint64_t level = 0;
    float size = kCellSize;
    // A radius of 50 is over 32 but not over 64, so it rests at level 1. The last level, with
    // cells of 65536, takes whatever is wider still.
    for (; bounds.radius > size && level < kLevels - 1; ++level) size *= 2.0f;
    constexpr uint64_t kBits = 29, kMask = (uint64_t{1} << kBits) - 1;
    // A plain cast rounds towards zero and would put x = -10 and x = 10 both in cell 0; floor
    // gives -1 and 0. The mask then cuts a negative index to its low 29 bits, so it cannot spill
    // into the level's bits.
    const auto cellX = static_cast<int64_t>(std::floor(bounds.center.x / size));
    const auto cellZ = static_cast<int64_t>(std::floor(bounds.center.z / size));
    const uint64_t key =
        level << (2 * kBits) | (static_cast<uint64_t>(cellX) & kMask) << kBits | (static_cast<uint64_t>(cellZ) & kMask);
    auto [at, made] = _cellAt.try_emplace(key, static_cast<uint32_t>(_cells.size()));
    if (made) _cells.emplace_back();
    Cell& cell = _cells[at->second];
    // The cell's box takes in the renderer's box, or its sphere's where that is smaller.
    const glm::mat4& m = bounds.model;
    const glm::vec3 unit = bounds.mesh->unitReach, center(bounds.center);
    const glm::vec3 reach = glm::min(
        glm::abs(glm::vec3(m[0])) * unit.x + glm::abs(glm::vec3(m[1])) * unit.y + glm::abs(glm::vec3(m[2])) * unit.z,
        glm::vec3(bounds.radius));
    // Leave does not shrink the box, so it only grows until the cell is empty and the next
    // renderer starts it afresh. A box too large costs extra tests but hides nothing.
    cell.low = cell.entries.empty() ? center - reach : glm::min(cell.low, center - reach);
    cell.high = cell.entries.empty() ? center + reach : glm::max(cell.high, center + reach);
    // Must come before _place is overwritten, as Leave reads the slot in the moving list from it.
    Leave(renderer);
    renderer._place = {static_cast<int32_t>(at->second), static_cast<uint32_t>(cell.entries.size()), 0};
    cell.entries.push_back(Entry{glm::vec4(center, bounds.radius), 0, bounds.casts, &renderer});
    cell.ordered = false;
}

void RendererGrid::Order(Cell& cell) {
    std::vector<Entry>& entries = cell.entries;
    for (Entry& entry : entries) entry.batch = BatchOf(*entry.renderer);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.batch != b.batch ? a.batch < b.batch : a.casts < b.casts;
    });
    cell.models.resize(entries.size());
    cell.blocks.clear();
    for (uint32_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // The sort moved the entries, and Leave finds them by slot.
        entry.renderer->_place.slot = i;
        cell.models[i] = entry.renderer->_bounds.model;
        if (cell.blocks.empty() || cell.blocks.back().batch != entry.batch)
            cell.blocks.push_back({entry.batch, i, i, i});
        // If entries 0 to 2 share a batch and only the last casts, casting ends at 2 and end at 3.
        // If none cast, casting equals end and the casters' range is empty.
        Block& block = cell.blocks.back();
        if (!entry.casts) block.casting = i + 1;  // the ones that cast come last
        block.end = i + 1;
    }
    cell.ordered = true;
    cell.numbering = _numbering;
}

// Reuses the renderer's last number while it still names the same pair. Once Gather has cleared
// the keys, an old number may be out of range or name another pair; both are caught here, so no
// renderer needs resetting.
uint32_t RendererGrid::BatchOf(MeshRenderer& renderer) {
    const Material* material = renderer.drawnMaterial();
    const Mesh* mesh = renderer._bounds.mesh;
    uint32_t& kept = renderer._batch;
    if (kept >= _keys.size() || _keys[kept].material != material || _keys[kept].mesh != mesh)
        kept = NewBatch(material, mesh);
    return kept;
}

// A linear search, reached only when the kept number fails. The pairs (A, cube), (B, cube), (A,
// ball) get batches 0, 1, 2 and caster batches 0, 0, 1.
uint32_t RendererGrid::NewBatch(const Material* material, const Mesh* mesh) {
    auto key = std::find_if(_keys.begin(), _keys.end(),
                            [&](const BatchKey& k) { return k.material == material && k.mesh == mesh; });
    if (key != _keys.end()) return static_cast<uint32_t>(key - _keys.begin());
    const auto caster =
        static_cast<uint32_t>(std::find(_casterMeshes.begin(), _casterMeshes.end(), mesh) - _casterMeshes.begin());
    if (caster == _casterMeshes.size()) _casterMeshes.push_back(mesh);
    _keys.push_back({material, mesh, caster});
    return static_cast<uint32_t>(_keys.size() - 1);
}

void RendererGrid::Settle() {
    for (size_t i = 0; i < _moving.size();) {
        MeshRenderer& renderer = *_moving[i];
        if (renderer.transform().moved() || renderer._bounds.worldStamp != renderer.transform().worldStamp())
            Measure(renderer);
        if (++renderer._place.still < kRestFrames) ++i;
        else Rest(renderer);  // the last moving renderer takes its slot
    }
}

namespace {

// Whether the sphere (centre, radius) is wholly outside one of the first `count` planes.
bool Outside(const glm::vec4* planes, int count, const glm::vec4& sphere) {
    // The distance is compared with the radius, so the normals must have unit length. A sphere
    // past a corner of the view may be outside no single plane and then counts as inside.
    bool outside = false;
    for (int i = 0; i < count; ++i)
        outside |= glm::dot(glm::vec3(planes[i]), glm::vec3(sphere)) + planes[i].w < -sphere.w;
    return outside;
}

}  // namespace

int RendererGrid::Cutting(const glm::vec4 (&planes)[6], const glm::vec3& low, const glm::vec3& high,
                          glm::vec4 (&cutting)[6]) {
    // The box's centre, and how far its corners reach from it along a plane's normal at the most.
    const glm::vec3 center = (low + high) * 0.5f, half = (high - low) * 0.5f;
    int count = 0;
    for (const glm::vec4& plane : planes) {
        // std::abs per float: glm::abs compares and branches on each sign, which the cells' boxes mispredict.
        const glm::vec3 normal(plane), size(std::abs(plane.x), std::abs(plane.y), std::abs(plane.z));
        // For the plane x >= 0, a box from x = -1 to 3 has distance 1 and reach 2, so it is cut;
        // one from 2 to 4 has 3 and 1, lies inside, and needs no test of its spheres against this
        // plane.
        const float distance = glm::dot(normal, center) + plane.w, reach = glm::dot(size, half);
        if (distance + reach < 0.0f) return kOutside;
        if (distance - reach < 0.0f) cutting[count++] = plane;
    }
    return count;
}

int RendererGrid::Find(const Cell& cell, const glm::vec4* planes, int count, bool casters, std::vector<Run>& runs) {
    int outside = 0;
    for (const Block& block : cell.blocks) {
        const uint32_t first = casters ? block.casting : block.first;
        if (count == 0) {
            if (first < block.end) runs.push_back({&cell.models[first], block.end - first, block.batch});
            continue;
        }
        // Visible, visible, outside, visible gives runs of 2 and 1. Starting closed in each block
        // keeps a run from spanning two batches.
        bool open = false;  // the last run takes the next entry found
        for (uint32_t i = first; i < block.end; ++i) {
            const bool out = Outside(planes, count, cell.entries[i].sphere);
            if (out) ++outside;
            else if (open) ++runs.back().count;
            else runs.push_back({&cell.models[i], 1, block.batch});
            open = !out;
        }
    }
    return outside;
}

// The runs point into the cells' models and the renderers' own bounds, so they must be used before
// the next Settle or Gather and before a renderer changes.
int RendererGrid::Gather(const glm::vec4 (&view)[6], const glm::vec4 (*shadow)[6], std::vector<Run>& inView,
                         std::vector<Run>& casters) {
    // Done before a number is handed out, because the runs listed below carry numbers that index
    // _keys.
    if (_keys.size() >= kMaxKeys) {  // pairs of materials and meshes long gone: number them again
        _keys.clear();
        _casterMeshes.clear();
        ++_numbering;
    }
    int culled = 0;
    for (MeshRenderer* renderer : _moving) {
        const MeshRenderer::Bounds& bounds = renderer->_bounds;
        const uint32_t batch = BatchOf(*renderer);
        const glm::vec4 sphere(glm::vec3(bounds.center), bounds.radius);
        if (Outside(view, 6, sphere)) ++culled;
        else inView.push_back({&bounds.model, 1, batch});
        if (shadow && bounds.casts && !Outside(*shadow, 6, sphere)) casters.push_back({&bounds.model, 1, batch});
    }
    glm::vec4 viewCutting[6], shadowCutting[6];
    for (Cell& cell : _cells) {
        if (cell.entries.empty()) continue;
        const int viewCount = Cutting(view, cell.low, cell.high, viewCutting);
        const int shadowCount = shadow ? Cutting(*shadow, cell.low, cell.high, shadowCutting) : kOutside;
        if (viewCount == kOutside) culled += static_cast<int>(cell.entries.size());
        if (viewCount == kOutside && shadowCount == kOutside) continue;
        // Waiting until a view needs the cell lets many arrivals and departures share one sort.
        if (!cell.ordered || cell.numbering != _numbering) Order(cell);
        if (viewCount != kOutside) culled += Find(cell, viewCutting, viewCount, false, inView);
        // The return value is dropped because culled counts only what the view leaves out.
        if (shadowCount != kOutside) Find(cell, shadowCutting, shadowCount, true, casters);
    }
    return culled;
}

}  // namespace dd
