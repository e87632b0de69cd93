// Material: how a mesh's surface looks — a colour times the main texture ("_MainTex"), tiled by a scale.
// A data asset ("type": "Material") shared by every renderer that names it, so changing its texture
// changes them all; a renderer's own copy (MeshRenderer::material()) changes only that renderer.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Asset.h"

namespace dd {

class Texture;
class TypeRegistry;

class Material : public Asset {
public:
    Color color;                             // multiplies the texture; alpha below 1 draws see-through
    Texture* mainTexture = nullptr;          // "_MainTex"; null: the plain colour
    glm::vec2 mainTextureScale{1.0f, 1.0f};  // repeats of the texture across the mesh's texture space

    // The id of a shader property ("_MainTex"), to look up once and pass to SetTexture; -1 (and a log
    // line) for a name no material has.
    static int PropertyToID(std::string_view name);
    void SetTexture(int propertyId, Texture* texture);
    Texture* GetTexture(int propertyId) const;

    bool transparent() const { return color.a < 1.0f; }

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
