// The procedural shapes: size at scale 1, outward winding that agrees with the normals, and enclosed
// volume close to the ideal solid's, for every shape content can name.
#include "platform/engine/render/Primitives.h"

#include <gtest/gtest.h>

namespace dd {
namespace {

constexpr float kPi = 3.14159265f;

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 unitSize;
    float volume;  // of the ideal solid; <0: only "positive" is checked
    bool closed;
};

// The signed volume a triangle mesh encloses: positive when every face winds outward.
float SignedVolume(const Mesh& mesh) {
    double sum = 0.0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        sum += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(sum);
}

TEST(PrimitivesTest, ShapesHaveTheirSizeWindOutwardAndEncloseTheirVolume) {
    const ShapeCase cases[] = {
        {PrimitiveShape::Box, {1, 1, 1}, 1.0f, true},
        {PrimitiveShape::Cylinder, {1, 1, 1}, kPi / 4, true},
        {PrimitiveShape::Sphere, {1, 1, 1}, kPi / 6, true},
        {PrimitiveShape::Capsule, {1, 2, 1}, kPi / 4 + kPi / 6, true},
        {PrimitiveShape::Plane, {1, 1, 1}, 0.0f, false},
        {PrimitiveShape::Cone, {1, 1, 1}, kPi / 12, true},
        {PrimitiveShape::Wheel, {1, 1, 1}, -1.0f, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<PrimitiveShape>::names[static_cast<size_t>(c.shape)]));
        const Mesh mesh = Primitives::Build(c.shape, 48);
        EXPECT_NEAR(mesh.unitSize.x, c.unitSize.x, 1e-4f);
        EXPECT_NEAR(mesh.unitSize.y, c.unitSize.y, 1e-4f);
        EXPECT_NEAR(mesh.unitSize.z, c.unitSize.z, 1e-4f);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int disagreeing = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                             &c2 = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c2.position - a.position);
            ASSERT_GT(glm::length(face), 1e-7f) << "a triangle without area at " << i;
            // The face's winding and the shading normals point the same way.
            if (glm::dot(face, a.normal + b.normal + c2.normal) <= 0.0f) ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0);
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
        }
        const float volume = SignedVolume(mesh);
        if (!c.closed) EXPECT_NEAR(volume, 0.0f, 1e-6f);
        else if (c.volume > 0.0f) EXPECT_NEAR(volume, c.volume, c.volume * 0.02f);
        else EXPECT_GT(volume, 0.5f * kPi / 4);  // a wheel is most of a cylinder
    }
}

TEST(PrimitivesTest, PlaneFacesUpAndWheelTurnsAboutX) {
    for (const MeshVertex& v : Primitives::Build(PrimitiveShape::Plane, 0).vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    // The hub centres of the wheel sit on the x axis, facing out along it.
    const Mesh wheel = Primitives::Build(PrimitiveShape::Wheel, 24);
    int hubs = 0;
    for (const MeshVertex& v : wheel.vertices)
        if (glm::length(glm::vec2(v.position.y, v.position.z)) < 1e-6f) {
            EXPECT_NEAR(std::abs(v.position.x), 0.35f, 1e-5f);
            EXPECT_NEAR(v.normal.x, v.position.x > 0.0f ? 1.0f : -1.0f, 1e-5f);
            ++hubs;
        }
    EXPECT_GT(hubs, 0);
}

TEST(PrimitivesTest, SharedMeshesAreBuiltOncePerShapeAndSegmentCount) {
    const Mesh& a = Primitives::Shared(PrimitiveShape::Sphere, 16);
    EXPECT_EQ(&a, &Primitives::Shared(PrimitiveShape::Sphere, 16));
    EXPECT_NE(&a, &Primitives::Shared(PrimitiveShape::Sphere, 24));
    EXPECT_NE(&a, &Primitives::Shared(PrimitiveShape::Capsule, 16));
    // Flat-sided shapes ignore the segment count; counts outside 3..64 are clamped.
    EXPECT_EQ(&Primitives::Shared(PrimitiveShape::Box, 8), &Primitives::Shared(PrimitiveShape::Box, 30));
    EXPECT_EQ(&Primitives::Shared(PrimitiveShape::Cone, 500), &Primitives::Shared(PrimitiveShape::Cone, 64));
}

}  // namespace
}  // namespace dd
