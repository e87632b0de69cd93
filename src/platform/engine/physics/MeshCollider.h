// MeshCollider: static triangle geometry for ground, ramps and kerbs, given as vertices (object space)
// and triangles (three vertex indices each). Never part of a moving body. Callbacks and ownership as
// for every Collider; the triangle data Bullet reads is kept here.
#pragma once

#include <vector>

#include "platform/engine/physics/Collider.h"

class btTriangleMesh;

namespace dd {

class TypeRegistry;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    static void Describe(TypeRegistry& registry);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;

private:
    std::unique_ptr<btTriangleMesh> _mesh;
};

}  // namespace dd
