// Mesh: triangles on the CPU (position, normal, texture coordinate per vertex) plus the GPU objects the
// renderer makes from them on first draw. Front faces wind so that cross(b - a, c - a) points out of the
// surface in engine coordinates. Shared meshes are owned by Primitives' cache; the renderer owns the GPU side.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;  // (0,0) is the top left of the texture
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    glm::vec3 unitSize{1.0f};       // size of the bounding box at scale 1 (1 along a flat axis)
    float boundsRadius = 0.0f;      // farthest vertex from the origin, for culling
    glm::vec3 unitReach{0.0f};      // farthest vertex from the origin along each axis, at scale 1

    // Recomputes unitSize, boundsRadius and unitReach from the vertices.
    void ComputeBounds();

    // Renderer-owned GPU state; valid only while gpuContext names the renderer's current context.
    mutable uint32_t gpuVertexArray = 0;
    mutable uint32_t gpuContext = 0;
};

}  // namespace dd
