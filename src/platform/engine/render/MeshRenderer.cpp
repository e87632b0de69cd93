// The renderer list membership and the lazily made parts of a mesh renderer.
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/RendererGrid.h"

namespace dd {

// Keeps a mesh renderer's entry in the grid in step with its state, and makes its material copy
// and mesh lookup on demand. The place's cell doubles as the membership flag, so enabling twice or
// disabling twice does nothing and each Watch is paired with one Unwatch. Setters skip equal
// values and report real changes through Reshaped, which stays silent while the renderer is
// outside the grid.
MeshRenderer::~MeshRenderer() {
    if (_place.cell != Place::kNowhere) OnDisable();
}

void MeshRenderer::OnEnable() {
    if (_place.cell != Place::kNowhere) return;
    transform().Watch();
    RendererGrid::Add(*this);
}

void MeshRenderer::OnDisable() {
    if (_place.cell == Place::kNowhere) return;
    transform().Unwatch();
    RendererGrid::Remove(*this);
}

void MeshRenderer::TransformMoved() { RendererGrid::Moved(*this); }

void MeshRenderer::Reshaped() {
    if (_place.cell != Place::kNowhere) RendererGrid::Reshaped(*this);
}

void MeshRenderer::SetShape(PrimitiveShape shape) {
    if (shape == _shape) return;
    _shape = shape;
    Reshaped();
}

void MeshRenderer::SetSize(glm::vec3 size) {
    if (size == _size) return;
    _size = size;
    Reshaped();
}

void MeshRenderer::SetSegments(int segments) {
    if (segments == _segments) return;
    _segments = segments;
    Reshaped();
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (material == _sharedMaterial) return;
    _sharedMaterial = material;
    // While an own copy exists it is what gets drawn, so a new shared material changes nothing the
    // grid needs to know.
    if (!_own) Reshaped();
}

Material& MeshRenderer::material() {
    if (_own) return *_own;
    _own = _sharedMaterial ? std::make_unique<Material>(*_sharedMaterial) : std::make_unique<Material>();
    // The drawn material is now a different object, even though its values still equal the shared
    // one's.
    Reshaped();
    return *_own;
}

const Mesh& MeshRenderer::mesh() {
    // Size is not compared, since meshes have unit size and the model matrix does the stretching.
    // Going from 64 to 100 segments looks up again but gets the same mesh, as Shared clamps to 64.
    if (!_mesh || _meshShape != _shape || _meshSegments != _segments) {
        _mesh = &Primitives::Shared(_shape, _segments);
        _meshShape = _shape;
        _meshSegments = _segments;
    }
    return *_mesh;
}

void MeshRenderer::Describe(TypeRegistry& registry) {
    registry.Component<MeshRenderer>("MeshRenderer")
        .Property("shape", &MeshRenderer::shape, &MeshRenderer::SetShape)
        .Property("size", &MeshRenderer::size, &MeshRenderer::SetSize)
        .Property("segments", &MeshRenderer::segments, &MeshRenderer::SetSegments)
        .Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial)
        .Method("SetSize", &MeshRenderer::SetSize)
        .Method("SetSegments", &MeshRenderer::SetSegments);
}

}  // namespace dd
