// LineRenderer: a polyline of points drawn as a flat ribbon of `width` that always faces the camera, in
// one colour (steering guide lines, routes). Uses OnEnable/OnDisable to join the renderer's list; owned
// by its GameObject. Points are world positions, or local to the object when useWorldSpace is off.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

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
};

}  // namespace dd
