// Gathering, culling and batching of one frame.
#include "platform/engine/render/FrameBuilder.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/EnabledList.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"

namespace dd {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

void FrameBuilder::Build(RenderFrame& frame, int width, int height, glm::vec2 uiSize) {
    frame.width = width;
    frame.height = height;
    frame.uiSize = uiSize;
    frame.instances.clear();
    frame.batches.clear();
    frame.billboards.clear();
    frame.culled = 0;

    Camera* camera = Camera::main();
    frame.hasCamera = camera != nullptr && width > 0 && height > 0;
    if (!frame.hasCamera) return;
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
    }

    // Frustum planes (inside: dot(plane.xyz, p) + plane.w >= 0) from the rows of the view-projection,
    // scaled to unit normals so a sphere test is one dot product.
    const glm::mat4 m = glm::transpose(frame.viewProjection);
    for (int i = 0; i < 3; ++i) {
        _planes[2 * i] = m[3] + m[i];
        _planes[2 * i + 1] = m[3] - m[i];
    }
    for (glm::vec4& plane : _planes) plane /= glm::length(glm::vec3(plane));
    const Transform::SteadyPoses steady;  // nothing moves while the frame is gathered
    AddMeshes(frame);
    AddLines(frame);
    AddParticles(frame, camera->transform().right(), camera->transform().up());
}

void FrameBuilder::AddMeshes(RenderFrame& frame) {
    _items.clear();
    _matrices.clear();
    const std::vector<MeshRenderer*>& renderers = EnabledList<MeshRenderer>::Items();
    constexpr size_t kAhead = 8;  // renderers and transforms live all over the heap: ask for them early
    for (size_t i = 0, n = renderers.size(); i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(renderers[i + 2 * kAhead]);
        if (i + kAhead < n) renderers[i + kAhead]->transform().PrefetchWorldCheck();
        MeshRenderer* renderer = renderers[i];
        const Mesh& mesh = renderer->mesh();
        const Transform& transform = renderer->transform();
        const glm::mat4& world = transform.localToWorldMatrix();
        auto stretched = [&] {
            glm::mat4 model = world;
            const glm::vec3 stretch = renderer->size / mesh.unitSize;
            for (int axis = 0; axis < 3; ++axis) model[axis] *= stretch[axis];
            return model;
        };
        // The bounding sphere is worked out again only when the renderer or something up its chain changed.
        MeshRenderer::Bounds& bounds = renderer->_bounds;
        if (bounds.worldStamp != transform.worldStamp() || bounds.mesh != &mesh || bounds.size != renderer->size) {
            const glm::mat4 model = stretched();
            const float scale2 = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                           glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                           glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
            bounds = {transform.worldStamp(), &mesh, renderer->size, model[3], mesh.boundsRadius * std::sqrt(scale2)};
        }
        bool visible = true;
        for (const glm::vec4& plane : _planes)
            if (glm::dot(plane, bounds.center) < -bounds.radius) visible = false;
        if (!visible) {
            ++frame.culled;
            continue;
        }
        const Material* material = renderer->drawnMaterial() ? renderer->drawnMaterial() : &_white;
        _items.push_back({material->transparent(), material, &mesh, static_cast<uint32_t>(_matrices.size())});
        _matrices.push_back(stretched());
    }
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.transparent, a.material, a.mesh) < std::tie(b.transparent, b.material, b.mesh);
    });
    for (const Item& item : _items) {
        if (frame.batches.empty() || frame.batches.back().material != item.material ||
            frame.batches.back().mesh != item.mesh)
            frame.batches.push_back(
                {item.material, item.mesh, static_cast<uint32_t>(frame.instances.size()), 0, item.transparent});
        ++frame.batches.back().count;
        frame.instances.push_back(_matrices[item.matrix]);
    }
}

void FrameBuilder::AddLines(RenderFrame& frame) {
    for (LineRenderer* line : EnabledList<LineRenderer>::Items()) {
        const int n = line->positionCount();
        if (n < 2) continue;
        const LineRenderer::Gathered& g = line->Gather();
        bool visible = true;
        for (const glm::vec4& plane : _planes)
            if (glm::dot(plane, g.center) < -(g.radius + line->width)) visible = false;
        if (!visible) continue;
        const std::vector<glm::vec3>& points = g.points;
        // Each point gets a sideways offset across both the line and the view, so the ribbon faces the
        // camera and consecutive segments share their ends.
        auto side = [&](int i) {
            const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[std::max(i - 1, 0)];
            const glm::vec3 across = glm::cross(along, frame.cameraPosition - points[i]);
            const float length = glm::length(across);
            return length > 1e-6f ? across * (0.5f * line->width / length) : glm::vec3(0.0f);
        };
        glm::vec3 s0 = side(0);
        const glm::vec2 uv(0.5f);
        size_t at = frame.billboards.size();
        frame.billboards.resize(at + 6 * static_cast<size_t>(n - 1));
        for (int i = 1; i < n; ++i) {
            const glm::vec3 p0 = points[i - 1], p1 = points[i], s1 = side(i);
            const BillboardVertex a{p0 - s0, uv, line->color}, b{p0 + s0, uv, line->color};
            const BillboardVertex c{p1 - s1, uv, line->color}, d{p1 + s1, uv, line->color};
            for (const BillboardVertex& v : {a, b, c, b, d, c}) frame.billboards[at++] = v;
            s0 = s1;
        }
    }
}

void FrameBuilder::AddParticles(RenderFrame& frame, glm::vec3 right, glm::vec3 up) {
    const PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return;
    for (const ParticleSystem* system : physics->particleSystems())
        for (const Particle& p : system->particles()) {
            // Fades out over its life.
            Color color = p.color;
            if (p.lifetime > 0.0f) color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
            const glm::vec3 x = right * (0.5f * p.size), y = up * (0.5f * p.size);
            const BillboardVertex a{p.position - x - y, {0, 1}, color}, b{p.position + x - y, {1, 1}, color};
            const BillboardVertex c{p.position - x + y, {0, 0}, color}, d{p.position + x + y, {1, 0}, color};
            frame.billboards.insert(frame.billboards.end(), {a, b, c, b, d, c});
        }
}

}  // namespace dd
