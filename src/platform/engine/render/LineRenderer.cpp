// Point list access and list membership of line renderers.
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/app/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/render/EnabledList.h"

namespace dd {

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

}  // namespace dd
