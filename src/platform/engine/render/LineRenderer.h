// LineRenderer: a polyline of points drawn as a flat ribbon of `width` that always faces the camera, in
// one colour (steering guide lines, routes). Uses OnEnable/OnDisable to join the renderer's list; owned
// by its GameObject. Points are world positions, or local to the object when useWorldSpace is off.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class LineRenderer : public Behaviour {
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;  // world units across
    Color color;
    bool useWorldSpace = true;

    ~LineRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; the list keeps its memory when it shrinks.
    void SetPositionCount(int count);
    // An index outside the points logs a line and is ignored.
    void SetPosition(int index, glm::vec3 position);

    static void Describe(TypeRegistry& registry);

private:
    friend class FrameBuilder;
    // The gather's world-space points and their bounding sphere, and what they were worked out from.
    struct Gathered {
        std::vector<glm::vec3> from;  // `positions` then
        bool worldSpace = true;
        uint64_t worldStamp = 0;  // the transform's, for local points
        std::vector<glm::vec3> points;
        glm::vec4 center{0.0f};
        float radius = 0.0f;
    };
    // Worked out again only when the points or the object's pose changed since the last frame.
    const Gathered& Gather();

    Gathered _gathered;
};

}  // namespace dd
