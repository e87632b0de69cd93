// Layout spaces down the UI tree and the front-to-back pointer ray.
#include "platform/engine/ui/UiLayout.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {
namespace {

// Children are drawn over their parent and later siblings over earlier ones, so the ray visits them
// in the opposite order and stops at the first hit.
Graphic* RaycastNode(const GameObject& node, const UiSpace& space, glm::vec2 point) {
    const Transform& t = node.transform();
    for (int i = t.childCount() - 1; i >= 0; --i) {
        const GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeInHierarchy()) continue;
        if (Graphic* hit = RaycastNode(child, UiLayout::ChildSpace(space, child), point)) return hit;
    }
    const auto& components = node.Components();
    for (size_t i = components.size(); i-- > 1;) {
        auto* graphic = ComponentAs<Graphic>(components[i].get());
        if (graphic && graphic->raycastTarget && graphic->enabled() && space.Contains(point)) return graphic;
    }
    return nullptr;
}

// The on-screen turn of a Transform's rotation about z (the cosine and sine of where it takes the x axis),
// seen through the parent's map: a map that flips one axis turns the other way round.
glm::vec2 ScreenTurn(const glm::quat& q, glm::vec2 parentScale) {
    const glm::vec2 axis(1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z));
    const float length = glm::length(axis);
    if (length <= 0.0f) return {1.0f, 0.0f};
    const float flip = (parentScale.x < 0.0f) != (parentScale.y < 0.0f) ? -1.0f : 1.0f;
    return {axis.x / length, flip * axis.y / length};
}

}  // namespace

UiRect UiSpace::WindowRect() const {
    const glm::vec2 a = ToWindow(min);
    const glm::vec2 b = ToWindow(max);
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UiSpace::TurnOnScreen(glm::vec2 p) const { return Turned() ? turnTo + TurnBy(turn, p - turnFrom) : p; }

glm::vec2 UiSpace::TurnBack(glm::vec2 screenPoint) const {
    return Turned() ? turnFrom + TurnBy({turn.x, -turn.y}, screenPoint - turnTo) : screenPoint;
}

bool UiSpace::Contains(glm::vec2 screenPoint) const { return WindowRect().Contains(TurnBack(screenPoint)); }

void UiSpace::AddQuad(UiDrawList& out, glm::vec2 low, glm::vec2 high, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                      const Texture* texture, Color color) const {
    UiQuad quad;
    quad.min = ToWindow({low.x, high.y});
    quad.max = ToWindow({high.x, low.y});
    quad.uvMin = uvTopLeft;
    quad.uvMax = uvBottomRight;
    // A negative scale mirrors the quad: keep min at the top left and the picture mirrored with it.
    if (quad.min.x > quad.max.x) {
        std::swap(quad.min.x, quad.max.x);
        std::swap(quad.uvMin.x, quad.uvMax.x);
    }
    if (quad.min.y > quad.max.y) {
        std::swap(quad.min.y, quad.max.y);
        std::swap(quad.uvMin.y, quad.uvMax.y);
    }
    quad.texture = texture;
    quad.color = color;
    if (Turned()) {
        const glm::vec2 shift = turnTo - turnFrom;
        quad.min += shift;
        quad.max += shift;
        quad.turn = turn;
        quad.pivot = turnTo;
    }
    out.quads.push_back(quad);
}

void UiLayout::Canvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (const Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (const auto& root : scene->Roots()) {
            Canvas* canvas = root->activeInHierarchy() ? root->GetComponent<Canvas>() : nullptr;
            if (canvas && canvas->enabled()) out.push_back(canvas);
        }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer; there are few canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) std::swap(out[j - 1], out[j]);
}

UiSpace UiLayout::CanvasSpace(const Canvas& canvas) {
    const float s = canvas.ScaleFactor();
    UiSpace space;
    space.max = canvas.Size();
    space.scale = {s, -s};
    space.offset = {0.0f, space.max.y * s};
    return space;
}

UiSpace UiLayout::ChildSpace(const UiSpace& parent, const GameObject& child) {
    const RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) return parent;
    UiSpace space = parent;
    rect->Place(parent.min, parent.max, space.min, space.max);
    // Code and tweens move UI objects through the Transform too: its x, y shift the rectangle and its
    // scale grows it (and its children) about the pivot.
    const Transform& t = child.transform();
    const glm::vec2 shift(t.localPosition());
    space.min += shift;
    space.max += shift;
    const glm::vec2 localScale(t.localScale());
    const glm::vec2 pivotAt = space.min + (space.max - space.min) * rect->pivot;
    space.offset = parent.offset + parent.scale * (pivotAt - pivotAt * localScale);
    space.scale = parent.scale * localScale;
    // Its rotation turns it (and its children) about the pivot too, after the parent's turn. A turned child
    // of a parent squeezed on one axis is turned unsqueezed: fine for the small turns UI animations use.
    const glm::quat& q = t.localRotation();
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
        const glm::vec2 pivotOnWindow = parent.ToWindow(pivotAt);
        space.turn = TurnBy(parent.turn, ScreenTurn(q, parent.scale));
        space.turnFrom = pivotOnWindow;
        space.turnTo = parent.TurnOnScreen(pivotOnWindow);
    }
    return space;
}

std::optional<UiSpace> UiLayout::SpaceOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (!parent) {
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) return std::nullopt;
        return CanvasSpace(*canvas);
    }
    std::optional<UiSpace> above = SpaceOf(parent->gameObject());
    if (!above) return std::nullopt;
    return ChildSpace(*above, object);
}

Graphic* UiLayout::RaycastAt(World& world, glm::vec2 windowPoint) {
    static std::vector<Canvas*> canvases;  // reused: pointer events come every frame while dragging
    Canvases(world, canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas& canvas = *canvases[i];
        if (Graphic* hit = RaycastNode(canvas.gameObject(), CanvasSpace(canvas), windowPoint)) return hit;
    }
    return nullptr;
}

}  // namespace dd
