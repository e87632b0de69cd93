// Bounds of a mesh, used to size primitives and to cull them.
#include "platform/engine/render/Mesh.h"

#include <algorithm>

namespace dd {

void Mesh::ComputeBounds() {
    glm::vec3 low(0.0f), high(0.0f);
    boundsRadius = 0.0f;
    if (!vertices.empty()) low = high = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        boundsRadius = std::max(boundsRadius, glm::length(v.position));
    }
    unitSize = high - low;
    unitReach = glm::max(-low, high);
    for (int axis = 0; axis < 3; ++axis)
        if (unitSize[axis] < 1e-6f) unitSize[axis] = 1.0f;
}

}  // namespace dd
