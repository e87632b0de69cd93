// Gathering, culling and batching of one frame.
#include "platform/engine/render/FrameBuilder.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/EnabledList.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RendererGrid.h"

namespace dd {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The quad centre +- a +- b, as two triangles; `round` gives it the corner uvs of a dot, else it is solid.
void AddQuad(std::vector<BillboardVertex>& out, glm::vec3 centre, glm::vec3 a, glm::vec3 b, Color color, bool round) {
    const glm::vec2 solid(0.5f);
    const BillboardVertex p{centre - a - b, round ? glm::vec2(0, 1) : solid, color};
    const BillboardVertex q{centre + a - b, round ? glm::vec2(1, 1) : solid, color};
    const BillboardVertex r{centre - a + b, round ? glm::vec2(0, 0) : solid, color};
    const BillboardVertex s{centre + a + b, round ? glm::vec2(1, 0) : solid, color};
    out.insert(out.end(), {p, q, r, q, s, r});
}

// Frustum planes (inside: dot(plane.xyz, p) + plane.w >= 0) from the rows of a view-projection, scaled to
// unit normals so a sphere test is one dot product.
void PlanesOf(const glm::mat4& viewProjection, glm::vec4 (&planes)[6]) {
    const glm::mat4 m = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = m[3] + m[i];
        planes[2 * i + 1] = m[3] - m[i];
    }
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
}

}  // namespace

void FrameBuilder::Build(RenderFrame& frame, int width, int height, glm::vec2 uiSize) {
    frame.width = width;
    frame.height = height;
    frame.uiSize = uiSize;
    frame.batches.clear();
    frame.billboards.clear();
    frame.casterBatches.clear();
    frame.shadows = false;
    frame.culled = 0;

    Camera* camera = Camera::main();
    frame.hasCamera = camera != nullptr && width > 0 && height > 0;
    if (!frame.hasCamera) {
        frame.instances.clear();
        frame.casters.clear();
        return;
    }
    frame.viewProjection = camera->ProjectionMatrix(static_cast<float>(width) / height) * camera->ViewMatrix();
    frame.cameraPosition = camera->transform().position();

    const RenderSettings* settings = EnabledList<RenderSettings>::First();
    if (!settings) settings = &_defaults;
    frame.ambient = Rgb(settings->ambientColor);
    frame.skyTop = Rgb(settings->skyTopColor);
    frame.skyHorizon = Rgb(settings->skyHorizonColor);
    frame.fogColor = Rgb(settings->fogColor);
    frame.fogStart = settings->fogStart;
    frame.fogEnd = settings->fog ? settings->fogEnd : settings->fogStart;

    frame.lightColor = glm::vec3(0.0f);
    if (const Light* sun = EnabledList<Light>::First()) {
        frame.towardLight = -glm::normalize(sun->transform().forward());
        frame.lightColor = Rgb(sun->color) * sun->intensity;
        if (sun->shadows && sun->intensity > 0.0f) FitShadow(frame, *camera, *sun);
    }

    PlanesOf(frame.viewProjection, _planes);
    AddMeshes(frame);
    AddLines(frame);
    AddParticles(frame, camera->transform().right(), camera->transform().up());
}

// The shadow map looks along the sun at a box around what the camera sees: the near corners of its view and
// where its corner rays meet the ground (no farther than the light's shadow distance), reaching towards the
// sun far enough to take in the tall things whose shadows fall there. The box is rounded out to whole metres
// and whole texels, so that the map's texels stay put on the ground while the camera moves.
void FrameBuilder::FitShadow(RenderFrame& frame, const Camera& camera, const Light& sun) {
    constexpr float kTowardSun = 100.0f;  // metres of casters kept between the sun and the ground in view
    constexpr float kStep = 4.0f;         // metres the box's size changes by
    const glm::mat4 lightView = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                                glm::mat4_cast(glm::inverse(sun.transform().rotation()));
    const glm::mat4 toWorld = glm::inverse(frame.viewProjection);
    const glm::vec3 eye = frame.cameraPosition;
    glm::vec3 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec4 ndc(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, -1.0f, 1.0f);
        const glm::vec4 nearPoint = toWorld * ndc;
        const glm::vec3 onNear = glm::vec3(nearPoint) / nearPoint.w;
        const glm::vec3 ray = glm::normalize(onNear - eye);
        const float reach = std::max(camera.nearClipPlane, sun.shadowDistance);
        const float toGround = ray.y < -1e-4f ? -eye.y / ray.y : reach;
        for (const glm::vec3& p : {onNear, eye + ray * std::clamp(toGround, 0.0f, reach)}) {
            const glm::vec3 q = glm::vec3(lightView * glm::vec4(p, 1.0f));
            low = glm::min(low, q);
            high = glm::max(high, q);
        }
    }
    const float size = std::ceil(std::max(high.x - low.x, high.y - low.y) / kStep + 0.5f) * kStep;
    const float texel = size / RenderFrame::kShadowMapSize;
    const glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    const glm::vec2 origin = glm::floor((centre - size * 0.5f) / texel) * texel;
    // Light view space looks down -z: near is the side towards the sun.
    const glm::mat4 projection =
        glm::ortho(origin.x, origin.x + size, origin.y, origin.y + size, -high.z - kTowardSun, -low.z + 1.0f);
    frame.lightViewProjection = projection * lightView;
    frame.shadowTexel = texel;
    frame.shadows = true;
    PlanesOf(frame.lightViewProjection, _shadowPlanes);
}

// Renderers in view, and opaque ones inside the shadow map's box as casters; the grid leaves out the rest.
// See-through batches go after the opaque ones, casters make one batch per mesh.
void FrameBuilder::AddMeshes(RenderFrame& frame) {
    RendererGrid::Settle();
    _inView.clear();
    _casters.clear();
    frame.culled = RendererGrid::Gather(_planes, frame.shadows ? &_shadowPlanes : nullptr, _inView, _casters);
    const std::vector<RendererGrid::BatchKey>& keys = RendererGrid::keys();
    const size_t count = keys.size();
    auto seeThrough = [&](uint32_t batch) { return keys[batch].material && keys[batch].material->transparent(); };

    _slots.clear();
    for (const RendererGrid::Run& run : _inView)
        _slots.push_back(seeThrough(run.batch) ? count + run.batch : run.batch);
    Lay(_inView, 2 * count, frame.instances);
    for (const Group& group : _groups) {
        const RendererGrid::BatchKey& key = keys[group.slot % count];
        frame.batches.push_back(
            {key.material ? key.material : &_white, key.mesh, group.first, group.count, group.slot >= count});
    }

    _slots.clear();
    for (const RendererGrid::Run& run : _casters)
        _slots.push_back(seeThrough(run.batch) ? kSkip : keys[run.batch].casterBatch);
    const std::vector<const Mesh*>& meshes = RendererGrid::casterMeshes();
    Lay(_casters, meshes.size(), frame.casters);
    for (const Group& group : _groups)
        frame.casterBatches.push_back({nullptr, meshes[group.slot], group.first, group.count});
}

// A counting sort over the slots that have instances this frame: linear in what is drawn (not in the batches ever
// numbered), each run copied as a block.
void FrameBuilder::Lay(const std::vector<RendererGrid::Run>& runs, size_t slots, std::vector<glm::mat4>& instances) {
    if (_at.size() < slots) _at.resize(slots, 0);
    _groups.clear();
    for (size_t i = 0; i < runs.size(); ++i) {
        if (_slots[i] == kSkip) continue;
        if (_at[_slots[i]] == 0) _groups.push_back({_slots[i], 0, 0});
        _at[_slots[i]] += runs[i].count;
    }
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) { return a.slot < b.slot; });
    uint32_t next = 0;
    for (Group& group : _groups) {
        group.first = next;
        group.count = _at[group.slot];
        _at[group.slot] = next;  // from now on where the slot's next run goes
        next += group.count;
    }
    instances.resize(next);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (_slots[i] == kSkip) continue;
        glm::mat4* out = instances.data() + _at[_slots[i]];
        if (runs[i].count == 1) *out = *runs[i].models;
        else std::copy_n(runs[i].models, runs[i].count, out);
        _at[_slots[i]] += runs[i].count;
    }
    for (const Group& group : _groups) _at[group.slot] = 0;
}

// The lines in view are found first, so the ribbons' room is made once; each corner is written once.
void FrameBuilder::AddLines(RenderFrame& frame) {
    _lines.clear();
    size_t segments = 0;
    for (LineRenderer* line : EnabledList<LineRenderer>::Items()) {
        if (line->positionCount() < 2) continue;
        const LineRenderer::Gathered& g = line->Gather();
        bool visible = true;
        for (const glm::vec4& plane : _planes)
            if (glm::dot(plane, g.center) < -(g.radius + line->width)) visible = false;
        if (!visible) continue;
        _lines.push_back(line);
        segments += g.points.size() - 1;
    }
    const size_t at = frame.billboards.size();
    frame.billboards.resize(at + 6 * segments);
    BillboardVertex* out = frame.billboards.data() + at;
    const glm::vec2 uv(0.5f);
    for (const LineRenderer* line : _lines) {
        const std::vector<glm::vec3>& points = line->_gathered.points;
        const int n = static_cast<int>(points.size());
        const float half = 0.5f * line->width;
        const Color color = line->color;
        // Each point gets a sideways offset across both the line and the view, so the ribbon faces the
        // camera and consecutive segments share their ends; from the second point on, each closes a segment.
        glm::vec3 before(0.0f);
        for (int i = 0; i < n; ++i) {
            const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[std::max(i - 1, 0)];
            const glm::vec3 across = glm::cross(along, frame.cameraPosition - points[i]);
            const float length = glm::length(across);
            const glm::vec3 side = length > 1e-6f ? across * (half / length) : glm::vec3(0.0f);
            if (i > 0) {
                const BillboardVertex a{points[i - 1] - before, uv, color}, b{points[i - 1] + before, uv, color},
                    c{points[i] - side, uv, color}, d{points[i] + side, uv, color};
                out[0] = a;
                out[1] = b;
                out[2] = c;
                out[3] = b;
                out[4] = d;
                out[5] = c;
                out += 6;
            }
            before = side;
        }
    }
}

void FrameBuilder::AddParticles(RenderFrame& frame, glm::vec3 right, glm::vec3 up) {
    const PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return;
    const glm::vec3 view = glm::cross(right, up);  // along the view, either way
    constexpr float kSpin = 9.0f;                  // radians a second a confetto tumbles
    constexpr float kFlakeTurn = 0.8f;             // radians a second a snowflake turns
    constexpr float kFlakeBar = 0.2f;              // a flake's arm: as wide as this share of its length
    constexpr float kSway = 2.0f;                  // a flake sways this many of its sizes to either side
    constexpr float kSwayRate = 1.7f;              // radians a second of its sway
    for (const ParticleSystem* system : physics->particleSystems())
        for (const Particle& p : system->particles()) {
            // Fades out over its life.
            Color color = p.color;
            if (p.lifetime > 0.0f) color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
            const float half = 0.5f * p.size;
            switch (system->shape) {
                case ParticleShape::Dot:
                    AddQuad(frame.billboards, p.position, right * half, up * half, color, true);
                    break;
                case ParticleShape::Confetti: {
                    // A paper rectangle turning about an axis of its own; it darkens as it turns edge-on.
                    const float a = glm::two_pi<float>() * p.turn;
                    const glm::vec3 axis = glm::normalize(glm::vec3(std::cos(3.0f * a), 0.7f, std::sin(5.0f * a)));
                    const glm::quat turn = glm::angleAxis(a + kSpin * p.age, axis);
                    const float facing = std::abs(glm::dot(turn * glm::vec3(0, 1, 0), view));
                    color.r *= 0.55f + 0.45f * facing;
                    color.g *= 0.55f + 0.45f * facing;
                    color.b *= 0.55f + 0.45f * facing;
                    AddQuad(frame.billboards, p.position, turn * glm::vec3(half, 0, 0),
                            turn * glm::vec3(0, 0, 0.6f * half), color, false);
                    break;
                }
                case ParticleShape::Flake: {
                    // Three thin bars crossed at 60 degrees in the view's plane, turning slowly, the flake
                    // swaying across the view as it falls.
                    const float a = glm::two_pi<float>() * p.turn;
                    const glm::vec3 centre = p.position + right * (kSway * p.size * std::sin(kSwayRate * p.age + a));
                    for (int bar = 0; bar < 3; ++bar) {
                        const float angle = a + kFlakeTurn * p.age + glm::pi<float>() / 3.0f * static_cast<float>(bar);
                        const glm::vec3 along = right * std::cos(angle) + up * std::sin(angle);
                        const glm::vec3 across = glm::cross(view, along);
                        AddQuad(frame.billboards, centre, along * half, across * (kFlakeBar * half), color, false);
                    }
                    break;
                }
                case ParticleShape::Spark: {
                    // A thin streak trailing behind it along its flight, across the view.
                    const float speed = glm::length(p.velocity);
                    const glm::vec3 along = speed > 1e-4f ? p.velocity / speed : up;
                    const glm::vec3 side = glm::cross(along, view);
                    const float sideLength = glm::length(side);
                    const glm::vec3 across =
                        sideLength > 1e-4f ? side * (0.18f * half / sideLength) : right * 0.18f * half;
                    AddQuad(frame.billboards, p.position - along * (1.5f * half), along * (1.5f * half), across, color,
                            false);
                    break;
                }
            }
        }
}

}  // namespace dd
