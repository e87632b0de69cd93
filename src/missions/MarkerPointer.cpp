// Placing the marker arrow around the vehicle and its distance label on the HUD.
#include "missions/MarkerPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "missions/GuideMarker.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

void MarkerPointer::LateUpdate() {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    const CarController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    const GuideMarker* marker = GuideMarker::Current();
    if (!car || !marker) return Show(false);
    const glm::vec3 from = car->transform().position();
    glm::vec3 toward = marker->transform().position() - from;
    toward.y = 0.0f;
    const float metres = glm::length(toward);
    if (metres <= hideWithin) return Show(false);
    Show(true);
    const glm::vec3 way = toward / metres;
    const glm::vec3 lift(0.0f, height, 0.0f);
    if (GameObject* shape = arrow.Get()) {
        shape->transform().SetPosition(from + way * radius + lift);
        shape->transform().SetRotation(glm::angleAxis(std::atan2(way.x, way.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    ShowDistance(metres);
    PlaceLabel(from);
}

void MarkerPointer::OnDisable() {
    if (GameObject* shape = arrow.Get()) shape->SetActive(false);
}

void MarkerPointer::Show(bool shown) {
    if (GameObject* shape = arrow.Get(); shape && shape->activeSelf() != shown) shape->SetActive(shown);
    if (GameObject* panel = label.Get(); panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void MarkerPointer::ShowDistance(float metres) {
    Text* text = distanceText.Get();
    const int whole = static_cast<int>(metres);
    if (!text || whole == _shown) return;
    _shown = whole;
    const int length = std::snprintf(_buffer.data(), _buffer.size(), "%d m", whole);
    text->text.assign(_buffer.data(), static_cast<size_t>(std::max(length, 0)));
}

void MarkerPointer::PlaceLabel(const glm::vec3& world) {
    const Camera* camera = Camera::main();
    GameObject* panel = label.Get();
    auto* place = panel ? panel->GetComponent<RectTransform>() : nullptr;
    const auto space = UiLayout::SpaceOf(gameObject());
    if (!camera || !place || !space || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) return Show(false);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 window((ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
                           (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height));
    // Window pixels back into this object's layout space, measured from the corner the label's anchors sit on.
    const glm::vec2 layout = (window - space->offset) / space->scale;
    place->anchoredPosition = layout - glm::mix(space->min, space->max, place->anchorMin) + labelOffset;
}

void MarkerPointer::Describe(TypeRegistry& registry) {
    registry.Component<MarkerPointer>("MarkerPointer")
        .Field("arrow", &MarkerPointer::arrow)
        .Field("label", &MarkerPointer::label)
        .Field("distanceText", &MarkerPointer::distanceText)
        .Field("radius", &MarkerPointer::radius)
        .Field("labelOffset", &MarkerPointer::labelOffset)
        .Field("height", &MarkerPointer::height)
        .Field("hideWithin", &MarkerPointer::hideWithin);
}

}  // namespace dd
