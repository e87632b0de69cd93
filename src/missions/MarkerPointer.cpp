// Placing the marker arrow around the vehicle and its distance label on the HUD.
#include "missions/MarkerPointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "missions/GuideMarker.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Trailer.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {
namespace {

// Corner `i` (0-7) of the box from `low` to `high`: bit 0 picks x, bit 1 y, bit 2 z.
glm::vec3 BoxCorner(const glm::vec3& low, const glm::vec3& high, int i) {
    // For example i = 5 is binary 101: high x, low y, high z.
    return {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
}

// Widens [low, high] by the boxes of the renderers at and under `node`, mapped by `toCar` into the car's frame.
void GrowBox(const Transform& node, const glm::mat4& toCar, glm::vec3& low, glm::vec3& high) {
    // Returning here also leaves out everything under an inactive node, so hidden parts do not
    // enlarge the box.
    if (!node.gameObject().activeInHierarchy()) return;
    if (const auto* renderer = node.gameObject().GetComponent<MeshRenderer>()) {
        const glm::mat4 toBox = toCar * node.localToWorldMatrix();
        const glm::vec3 half = renderer->size() * 0.5f;
        // All eight corners are needed: once a part is rotated against the car's frame, any of
        // them can be the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 seen(toBox * glm::vec4(BoxCorner(-half, half, corner), 1.0f));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) GrowBox(node.GetChild(i), toCar, low, high);
}

// The box of every renderer at and under `root`, in root's own frame; empty (zero) when there is none.
void MeasureBox(const Transform& root, glm::vec3& boxMin, glm::vec3& boxMax) {
    const glm::mat4 toRoot = glm::inverse(root.localToWorldMatrix());
    // The range starts inside out, so the first corner sets both ends. If no renderer is found,
    // low stays above high, which the check below relies on.
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    GrowBox(root, toRoot, low, high);
    const bool found = low.x <= high.x;
    boxMin = found ? low : glm::vec3(0.0f);
    boxMax = found ? high : glm::vec3(0.0f);
}

// Widens the layout rectangle [low, high] by the corners of the box [boxMin, boxMax] that `toClip` shows in front of
// the camera.
void SeeBox(const glm::mat4& toClip, const glm::vec3& boxMin, const glm::vec3& boxMax, const UiSpace& space,
            glm::vec2& low, glm::vec2& high) {
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip = toClip * glm::vec4(BoxCorner(boxMin, boxMax, corner), 1.0f);
        // Such a corner lies at or behind the camera's plane, where dividing by w would mirror it
        // to the wrong side or divide by zero.
        if (clip.w <= 0.0f) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to pixels with y downward: on a 1920 by 1080 window, (0.5, 0.5) becomes
        // (1440, 270).
        const glm::vec2 window((ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
                               (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height));
        const glm::vec2 layout = (window - space.offset) / space.scale;
        low = glm::min(low, layout);
        high = glm::max(high, layout);
    }
}

}  // namespace

// Runs from cheap checks to the costlier placement: without a car or marker, or with the marker
// near, it stops before anything is measured. The boxes have to be up to date before PlaceLabel
// projects them.
void MarkerPointer::LateUpdate() {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    const CarController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    const GuideMarker* marker = GuideMarker::Current();
    if (!car || !marker) return Show(false);
    const glm::vec3 from = car->transform().position();
    glm::vec3 toward = marker->transform().position() - from;
    // Height is dropped before the length is taken, so the metres shown and the hideWithin check
    // both go by ground distance.
    toward.y = 0.0f;
    const float metres = glm::length(toward);
    // With hideWithin at zero or more this also keeps the division below from dividing by zero.
    if (metres <= hideWithin) return Show(false);
    // Comes before PlaceLabel, which may hide both again when the car is out of view.
    Show(true);
    const glm::vec3 way = toward / metres;
    const glm::vec3 lift(0.0f, height, 0.0f);
    if (GameObject* shape = arrow.Get()) {
        shape->transform().SetPosition(from + way * radius + lift);
        // The yaw turns +z onto the direction: a marker toward +x gives way (1, 0, 0) and a
        // quarter turn.
        shape->transform().SetRotation(glm::angleAxis(std::atan2(way.x, way.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    ShowDistance(metres);
    // Coupling or uncoupling a trailer triggers a new measurement too. PlaceLabel dereferences
    // _measuredTrailer, so it must have been matched with the car's current trailer here first.
    if (car != _measured || car->towed.Get() != _measuredTrailer) Measure(*car);
    if (marker != _measuredMarker) {
        _measuredMarker = marker;
        MeasureBox(marker->transform(), _markerMin, _markerMax);
    }
    PlaceLabel(*car, *marker);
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
    // The cast cuts off the fraction, so 85.9 m reads "85 m".
    const int whole = static_cast<int>(metres);
    if (!text || whole == _shown) return;
    _shown = whole;
    // Sixteen characters are enough for any 32-bit int: up to 11 with the sign, 2 for " m" and the
    // closing zero.
    const int length = std::snprintf(_buffer.data(), _buffer.size(), "%d m", whole);
    text->SetText({_buffer.data(), static_cast<size_t>(std::max(length, 0))});
}

// Without a trailer the old trailer box stays in its fields; PlaceLabel reads it only while
// _measuredTrailer is set.
void MarkerPointer::Measure(const CarController& car) {
    _measured = &car;
    _measuredTrailer = car.towed.Get();
    MeasureBox(car.transform(), _boxMin, _boxMax);
    if (_measuredTrailer) MeasureBox(_measuredTrailer->transform(), _trailerMin, _trailerMax);
}

void MarkerPointer::PlaceLabel(const CarController& car, const GuideMarker& marker) {
    const Camera* camera = Camera::main();
    GameObject* panel = label.Get();
    auto* place = panel ? panel->GetComponent<RectTransform>() : nullptr;
    const auto space = UiLayout::SpaceOf(gameObject());
    // The height check guards the division for the aspect ratio. On this return the label keeps
    // its last position.
    if (!camera || !place || !space || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const glm::mat4 toView = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    // The boxes' corners seen from the camera, in window pixels and then in this object's layout space (y up).
    glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    SeeBox(toView * car.transform().localToWorldMatrix(), _boxMin, _boxMax, *space, low, high);
    // Tested before the trailer is added, so the car alone decides: with all its corners behind
    // the camera, arrow and label hide even if the trailer could be seen.
    if (low.x > high.x) return Show(false);
    if (_measuredTrailer)
        SeeBox(toView * _measuredTrailer->transform().localToWorldMatrix(), _trailerMin, _trailerMax, *space, low,
               high);
    // Starts inside out as well. With the marker wholly behind the camera it stays so, and every
    // place then counts as clear of it.
    UiRect avoid{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(-std::numeric_limits<float>::max())};
    SeeBox(toView * marker.transform().localToWorldMatrix(), _markerMin, _markerMax, *space, avoid.min, avoid.max);
    // anchoredPosition counts from the anchor, so the anchor's point in the layout is subtracted:
    // with the space starting at (-960, -540) and an anchor of (0, 0), a centre at (100, 50)
    // becomes (1060, 590).
    place->anchoredPosition =
        LabelCentre(low, high, avoid, *space, place->sizeDelta) - glm::mix(space->min, space->max, place->anchorMin);
}

glm::vec2 MarkerPointer::LabelCentre(glm::vec2 low, glm::vec2 high, const UiRect& avoid, const UiSpace& space,
                                     glm::vec2 size) const {
    const glm::vec2 half = size * 0.5f;
    const float top = space.max.y - topBand - half.y;        // the highest centre clear of the top bar
    const float bottom = space.min.y + bottomBand + half.y;  // the lowest centre clear of the controls
    // The lower limit is applied last and wins if the two bands leave no room; std::clamp would be
    // undefined with its limits crossed.
    const float beside = std::max(std::min((low.y + high.y) * 0.5f, top), bottom);
    const float middle = (low.x + high.x) * 0.5f;
    // Above, right, left and under (which always fits), each kept on screen; the first that fits and is off the
    // marker, else the first that fits.
    const std::array<glm::vec2, 4> places{{{middle, high.y + gap + half.y},
                                           {high.x + gap + half.x, beside},
                                           {low.x - gap - half.x, beside},
                                           {middle, std::max(low.y - gap - half.y, bottom)}}};
    // The side places need the gap plus the label's full width: a box ending at 700 with gap 12
    // and width 200 needs the space to reach 912.
    const std::array<bool, 4> fits{high.y + gap + half.y <= top, high.x + gap + size.x <= space.max.x,
                                   low.x - gap - size.x >= space.min.x, true};
    const auto onScreen = [&](glm::vec2 centre) {
        // Only x is shifted, as the heights already respect the bands. A label wider than the
        // space lines up with the left edge.
        centre.x = std::max(std::min(centre.x, space.max.x - half.x), space.min.x + half.x);
        return centre;
    };
    const auto offMarker = [&](glm::vec2 centre) {
        // Being past a single side is enough to be clear, and touching edges count as clear.
        return centre.x + half.x <= avoid.min.x || centre.x - half.x >= avoid.max.x ||
               centre.y + half.y <= avoid.min.y || centre.y - half.y >= avoid.max.y;
    };
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        if (!fits[i]) continue;
        if (offMarker(onScreen(places[i]))) return onScreen(places[i]);
        if (first < 0) first = i;
    }
    // first is set by now, because the place under the box always fits; the index cannot still be
    // -1.
    return onScreen(places[first]);
}

// The measured boxes and the last shown distance are not registered; they are rebuilt while
// running.
void MarkerPointer::Describe(TypeRegistry& registry) {
    registry.Component<MarkerPointer>("MarkerPointer")
        .Field("arrow", &MarkerPointer::arrow)
        .Field("label", &MarkerPointer::label)
        .Field("distanceText", &MarkerPointer::distanceText)
        .Field("radius", &MarkerPointer::radius)
        .Field("gap", &MarkerPointer::gap)
        .Field("topBand", &MarkerPointer::topBand)
        .Field("bottomBand", &MarkerPointer::bottomBand)
        .Field("height", &MarkerPointer::height)
        .Field("hideWithin", &MarkerPointer::hideWithin);
}

}  // namespace dd
