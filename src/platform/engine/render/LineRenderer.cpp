// Point list access and list membership of line renderers.
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/EnabledList.h"

namespace dd {

// Keeps enabled line renderers in a shared list and turns each one's points into world-space
// points with a bounding sphere. The points may be changed through the setters or directly,
// because Gather compares them with its own copy instead of waiting to be told. The destructor
// also leaves the list, so it holds no pointer to a destroyed line.
LineRenderer::~LineRenderer() { EnabledList<LineRenderer>::Remove(this); }
void LineRenderer::OnEnable() { EnabledList<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { EnabledList<LineRenderer>::Remove(this); }

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Write("line: \"" + gameObject().name + "\" has no point " + std::to_string(index));
        return;
    }
    positions[index] = position;
}

void LineRenderer::Describe(TypeRegistry& registry) {
    registry.Component<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("SetPositionCount", &LineRenderer::SetPositionCount);
}

const LineRenderer::Gathered& LineRenderer::Gather() {
    Gathered& g = _gathered;
    const Transform& t = transform();
    const glm::mat4* toWorld = useWorldSpace ? nullptr : &t.localToWorldMatrix();
    const uint64_t stamp = toWorld ? t.worldStamp() : 0;
    // World-space lines keep stamp 0, so moving their object does not force a rebuild. A new line
    // with no points already matches the defaults and returns an empty result with radius 0.
    if (g.worldSpace == useWorldSpace && g.worldStamp == stamp && g.from == positions) return g;
    g.from = positions;
    g.worldSpace = useWorldSpace;
    g.worldStamp = stamp;
    g.points.clear();
    glm::vec3 low(0.0f), high(0.0f);
    for (const glm::vec3& p : positions) {
        const glm::vec3 at = toWorld ? glm::vec3(*toWorld * glm::vec4(p, 1.0f)) : p;
        // The first point sets both corners, so the zero start values cannot stretch the box to
        // the origin; the push must therefore follow both tests.
        low = g.points.empty() ? at : glm::min(low, at);
        high = g.points.empty() ? at : glm::max(high, at);
        g.points.push_back(at);
    }
    // The sphere encloses the box: points (0,0,0) and (4,0,0) give centre (2,0,0) and radius 2.
    g.center = glm::vec4((low + high) * 0.5f, 1.0f);
    g.radius = glm::length(high - low) * 0.5f;
    return g;
}

}  // namespace dd
