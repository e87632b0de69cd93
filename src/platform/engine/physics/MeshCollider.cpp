// The Bullet triangle mesh of a mesh collider.
#include "platform/engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Checks a triangle list and turns it into a Bullet mesh shape with a bounding volume tree.
// MakeShape copies the scaled corners, so later edits to the vectors do not reach a shape already
// built.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) {
    const int count = static_cast<int>(vertices.size());
    // An empty list fails, as does a leftover index: 6 indices make two triangles, 7 are refused.
    // With 4 vertices the valid indices are 0 to 3.
    bool valid = triangles.size() >= 3 && triangles.size() % 3 == 0;
    for (int index : triangles) valid = valid && index >= 0 && index < count;
    if (!valid) {
        Log::Write("physics: mesh collider on \"" + gameObject().name +
                   "\" needs triangles of three valid vertex indices; skipped");
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < triangles.size(); i += 3)
        mesh->addTriangle(ToBullet(vertices[triangles[i]] * scale), ToBullet(vertices[triangles[i + 1]] * scale),
                          ToBullet(vertices[triangles[i + 2]] * scale));
    // The shape only points at the mesh, so _mesh must outlive it. Moving the unique_ptr leaves
    // the mesh at the same address.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    _mesh = std::move(mesh);
    return shape;
}

void MeshCollider::Describe(TypeRegistry& registry) {
    registry.Component<MeshCollider, Collider>("MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
}

}  // namespace dd
