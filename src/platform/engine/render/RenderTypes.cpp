// Reflection of the render types.
#include "platform/engine/render/RenderTypes.h"

#include "platform/engine/content/Resources.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureLoader.h"
#include "platform/engine/render/TexturePattern.h"

namespace dd {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Record<Material>("Material")
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale);
    registry.Record<TexturePattern>("TexturePattern")
        .Field("pattern", &TexturePattern::pattern)
        .Field("width", &TexturePattern::width, 1, TexturePattern::kMaxSide)
        .Field("height", &TexturePattern::height, 1, TexturePattern::kMaxSide)
        .Field("cells", &TexturePattern::cells, 1, TexturePattern::kMaxSide)
        .Field("colorA", &TexturePattern::colorA)
        .Field("colorB", &TexturePattern::colorB)
        .Field("seed", &TexturePattern::seed);
    Resources::AddFileLoader<Texture>(".png", &TextureLoader::Load);

    registry.Component<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("segments", &MeshRenderer::segments)
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    registry.Component<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("SetPositionCount", &LineRenderer::SetPositionCount);
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
    registry.Component<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    registry.Component<RenderSettings>("RenderSettings")
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace dd
