// Primitives: the procedural shapes content can name for a MeshRenderer, built at unit size around the
// origin (box, cylinder, sphere, capsule, plane, cone, wheel) and kept for the whole run, one mesh per
// shape and segment count, so every renderer of the same shape shares it. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/render/Mesh.h"

namespace dd {

// Unit sizes: a 1x1x1 box; cylinder, cone and sphere 1 across and 1 high (axis y); a capsule 1 across
// and 2 high; a plane of 1x1 facing up (y); a wheel 1 across turning about the x axis, 1 wide.
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane, Cone, Wheel };

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::array<std::string_view, 7> names{"Box",   "Cylinder", "Sphere", "Capsule",
                                                           "Plane", "Cone",     "Wheel"};
};

class Primitives {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 64;

    // A new mesh of the shape; `segments` (clamped) is the number of steps around round shapes.
    static Mesh Build(PrimitiveShape shape, int segments);
    // The shared mesh of the shape, built on first use.
    static const Mesh& Shared(PrimitiveShape shape, int segments);
};

}  // namespace dd
