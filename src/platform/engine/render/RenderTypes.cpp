// Registration of the render folder's types and the PNG loader (each type describes itself beside its class).
#include "platform/engine/render/RenderTypes.h"

#include "platform/engine/object/Resources.h"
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
    Material::Describe(registry);
    TexturePattern::Describe(registry);
    Resources::AddFileLoader<Texture>(".png", &TextureLoader::Load);
    MeshRenderer::Describe(registry);
    LineRenderer::Describe(registry);
    Camera::Describe(registry);
    Light::Describe(registry);
    RenderSettings::Describe(registry);
}

}  // namespace dd
