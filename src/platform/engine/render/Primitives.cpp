// Shapes are a box and a plane made of flat faces, and solids of revolution made of profile strips.
#include "platform/engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dd {
namespace {

constexpr float kPi = 3.14159265358979f;

// One ring of a solid of revolution about y: its radius, height and the normal of the surface there,
// as (radial, axial). A strip joins consecutive rings; strips meet at hard edges.
struct Ring {
    float radius;
    float height;
    glm::vec2 normal;
};
using Strip = std::vector<Ring>;

// A flat face with outward normal n, centre c and half-extents u (to the right of a viewer outside) and
// v (up for that viewer), so its texture reads the right way round. In left-handed axes right x up is
// forward, the direction the viewer looks in: the normal is the other way.
void AddFace(Mesh& mesh, glm::vec3 n, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({c - u - v, n, {0.0f, 1.0f}});
    mesh.vertices.push_back({c + u - v, n, {1.0f, 1.0f}});
    mesh.vertices.push_back({c - u + v, n, {0.0f, 0.0f}});
    mesh.vertices.push_back({c + u + v, n, {1.0f, 0.0f}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

void AddFace(Mesh& mesh, glm::vec3 n, glm::vec3 up) { AddFace(mesh, n, n * 0.5f, glm::cross(n, up) * 0.5f, up * 0.5f); }

// Rings must run so that the outside of the surface is on the left of the profile drawn with the
// radius to the right and the height up (up the outer wall, inwards across a top).
void AddStrip(Mesh& mesh, const Strip& strip, int segments) {
    float length = 0.0f;
    std::vector<float> along(strip.size(), 0.0f);
    for (size_t k = 1; k < strip.size(); ++k) {
        length += std::hypot(strip[k].radius - strip[k - 1].radius, strip[k].height - strip[k - 1].height);
        along[k] = length;
    }
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    // The seam is doubled so the texture wraps once; u runs to the right of a viewer outside.
    const uint32_t perRing = segments + 1;
    for (size_t k = 0; k < strip.size(); ++k)
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * s / segments;
            const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            const Ring& r = strip[k];
            mesh.vertices.push_back(
                {out * r.radius + glm::vec3(0.0f, r.height, 0.0f),
                 glm::normalize(out * r.normal.x + glm::vec3(0.0f, r.normal.y, 0.0f)),
                 {1.0f - static_cast<float>(s) / segments, length > 0.0f ? 1.0f - along[k] / length : 0.0f}});
        }
    for (uint32_t k = 0; k + 1 < strip.size(); ++k)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + k * perRing + s, b = a + 1, c = a + perRing, d = c + 1;
            if (strip[k].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (strip[k + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {b, d, c});
        }
}

// The normal of a straight profile edge: the outside is to the left of its direction.
glm::vec2 EdgeNormal(float r0, float h0, float r1, float h1) { return glm::normalize(glm::vec2(h1 - h0, r0 - r1)); }

Strip Edge(float r0, float h0, float r1, float h1) {
    const glm::vec2 n = EdgeNormal(r0, h0, r1, h1);
    return {{r0, h0, n}, {r1, h1, n}};
}

// A quarter or half circle of radius 0.5 around height `centre`, from latitude `from` to `to` (radians).
void AddArc(Strip& strip, float centre, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float phi = from + (to - from) * i / steps;
        strip.push_back({0.5f * std::cos(phi), centre + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
}

void BuildBox(Mesh& mesh) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            AddFace(mesh, n, axis == 1 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        }
}

void BuildWheel(Mesh& mesh, int segments) {
    // Tread with bevelled shoulders, side walls, and a hub set into each side.
    const float tread = 0.5f, wall = 0.45f, rim = 0.32f, hub = 0.3f, inset = 0.35f, shoulder = 0.42f;
    for (const Strip& s : {Edge(0.0f, -inset, hub, -inset), Edge(hub, -inset, rim, -0.5f),
                           Edge(rim, -0.5f, wall, -0.5f), Edge(wall, -0.5f, tread, -shoulder),
                           Edge(tread, -shoulder, tread, shoulder), Edge(tread, shoulder, wall, 0.5f),
                           Edge(wall, 0.5f, rim, 0.5f), Edge(rim, 0.5f, hub, inset), Edge(hub, inset, 0.0f, inset)})
        AddStrip(mesh, s, segments);
    // Built about y, turned to roll about x: (x, y, z) -> (y, -x, z) is a rotation, so faces keep their winding.
    for (MeshVertex& v : mesh.vertices) {
        v.position = {v.position.y, -v.position.x, v.position.z};
        v.normal = {v.normal.y, -v.normal.x, v.normal.z};
    }
}

}  // namespace

Mesh Primitives::Build(PrimitiveShape shape, int segments) {
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    const int half = std::max(2, segments / 2);
    const int quarter = std::max(1, segments / 4);
    Mesh mesh;
    switch (shape) {
        case PrimitiveShape::Box:
            BuildBox(mesh);
            break;
        case PrimitiveShape::Plane:
            AddFace(mesh, {0, 1, 0}, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
            break;
        case PrimitiveShape::Cylinder:
            for (const Strip& s :
                 {Edge(0.0f, -0.5f, 0.5f, -0.5f), Edge(0.5f, -0.5f, 0.5f, 0.5f), Edge(0.5f, 0.5f, 0.0f, 0.5f)})
                AddStrip(mesh, s, segments);
            break;
        case PrimitiveShape::Cone:
            for (const Strip& s : {Edge(0.0f, -0.5f, 0.5f, -0.5f), Edge(0.5f, -0.5f, 0.0f, 0.5f)})
                AddStrip(mesh, s, segments);
            break;
        case PrimitiveShape::Sphere: {
            Strip s;
            AddArc(s, 0.0f, -kPi / 2, kPi / 2, half);
            AddStrip(mesh, s, segments);
            break;
        }
        case PrimitiveShape::Capsule: {
            Strip s;
            AddArc(s, -0.5f, -kPi / 2, 0.0f, quarter);
            AddArc(s, 0.5f, 0.0f, kPi / 2, quarter);
            AddStrip(mesh, s, segments);
            break;
        }
        case PrimitiveShape::Wheel:
            BuildWheel(mesh, segments);
            break;
    }
    mesh.ComputeBounds();
    return mesh;
}

const Mesh& Primitives::Shared(PrimitiveShape shape, int segments) {
    static std::map<std::pair<PrimitiveShape, int>, std::unique_ptr<Mesh>> cache;
    const bool round = shape != PrimitiveShape::Box && shape != PrimitiveShape::Plane;
    const std::pair key(shape, round ? std::clamp(segments, kMinSegments, kMaxSegments) : 0);
    auto& slot = cache[key];
    if (!slot) slot = std::make_unique<Mesh>(Build(shape, segments));
    return *slot;
}

}  // namespace dd
