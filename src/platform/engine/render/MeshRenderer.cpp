// The renderer list membership and the lazily made parts of a mesh renderer.
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/RendererGrid.h"

namespace dd {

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

Material& MeshRenderer::material() {
    if (!_own) _own = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
    return *_own;
}

const Mesh& MeshRenderer::mesh() {
    if (!_mesh || _meshShape != shape || _meshSegments != segments) {
        _mesh = &Primitives::Shared(shape, segments);
        _meshShape = shape;
        _meshSegments = segments;
    }
    return *_mesh;
}

void MeshRenderer::Describe(TypeRegistry& registry) {
    registry.Component<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("segments", &MeshRenderer::segments)
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

}  // namespace dd
