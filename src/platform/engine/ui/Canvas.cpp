// Canvas scaling and the walk that turns the UI trees into quads.
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {
namespace {

// Turns each canvas tree into one flat list of quads. BuildUiDrawList starts a walk at every
// canvas root, and the walk appends a node's own enabled graphics before going down to its
// children, so children cover their parent and later siblings cover earlier ones. Each child's
// space is derived from its parent's on the way down. An inactive child is left out with its whole
// subtree.
void DrawNode(const GameObject& node, const UiSpace& space, UiDrawList& out) {
    const auto& components = node.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        auto* graphic = ComponentAs<Graphic>(components[i].get());
        if (graphic && graphic->enabled()) graphic->Draw(space, out);
    }
    const Transform& t = node.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        if (child.activeInHierarchy()) DrawNode(child, UiLayout::ChildSpace(space, child), out);
    }
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // The smaller ratio wins so that neither side overflows: a 960x1080 window with a 1920x1080
    // reference gives min(0.5, 1) = 0.5, and Size() then reports 1920x2160.
    return std::min(Screen::width / referenceResolution.x, Screen::height / referenceResolution.y);
}

glm::vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    // A zero scale would make the division below blow up.
    if (s <= 0.0f) return referenceResolution;  // a minimised window
    return glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / s;
}

void Canvas::Awake() {
    if (transform().parent())
        Log::Write("ui: the Canvas of \"" + gameObject().name + "\" is not on a root object and shows nothing");
}

void BuildUiDrawList(World& world, UiDrawList& out) {
    // Shared by all calls, so two calls must not overlap.
    static std::vector<Canvas*> canvases;  // reused from frame to frame
    out.Clear();
    UiLayout::Canvases(world, canvases);
    for (const Canvas* canvas : canvases) DrawNode(canvas->gameObject(), UiLayout::CanvasSpace(*canvas), out);
}

void Canvas::Describe(TypeRegistry& registry) {
    registry.Component<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace dd
