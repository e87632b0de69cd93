// Shader property ids of materials: only the main texture is a texture property.
#include "platform/engine/render/Material.h"

#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Texture.h"

namespace dd {
namespace {

// Gives the main texture an integer id and routes access by id to the mainTexture field. An
// unknown name yields -1, which SetTexture logs and ignores, while GetTexture answers null without
// logging.
constexpr int kMainTex = 0;

}  // namespace

int Material::PropertyToID(std::string_view name) {
    if (name == "_MainTex") return kMainTex;
    Log::Write("material: no shader property \"" + std::string(name) + "\"");
    return -1;
}

void Material::SetTexture(int propertyId, Texture* texture) {
    if (propertyId != kMainTex) {
        Log::Write("material: " + path + " has no texture property " + std::to_string(propertyId));
        return;
    }
    // Only the pointer is stored, and null is accepted: it takes the texture away and leaves the
    // plain colour.
    mainTexture = texture;
}

Texture* Material::GetTexture(int propertyId) const { return propertyId == kMainTex ? mainTexture : nullptr; }

void Material::Describe(TypeRegistry& registry) {
    registry.Record<Material>("Material")
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale);
}

}  // namespace dd
