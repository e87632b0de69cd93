// MeshRenderer: draws one procedural shape (Primitives) of a given size with a material at its object's
// pose. Uses OnEnable/OnDisable to join and leave the renderers' grid (RendererGrid) and TransformMoved to
// tell it of moves, as its setters tell it of a new shape, size or material; owned by its GameObject. Renderers that
// share shape and material are drawn together in one instanced draw call.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Primitives.h"

namespace dd {

class TypeRegistry;

class MeshRenderer : public Behaviour {
public:
    PrimitiveShape shape() const { return _shape; }
    const glm::vec3& size() const { return _size; }  // the shape's bounding box in the object's local units
    int segments() const { return _segments; }       // steps around round shapes (3..64)
    // A content asset shared with other renderers; null: plain white.
    Material* sharedMaterial() const { return _sharedMaterial; }
    void SetShape(PrimitiveShape shape);
    void SetSize(glm::vec3 size);
    void SetSegments(int segments);
    void SetSharedMaterial(Material* material);

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own copy of its material, made from the shared one on first use; from then on it
    // is what this renderer draws with, and changing it changes nothing else.
    Material& material();
    // What is drawn: the own copy when there is one, else the shared material (may be null).
    const Material* drawnMaterial() const { return _own ? _own.get() : _sharedMaterial; }
    // The shared mesh of `shape` and `segments`, looked up again only when they change.
    const Mesh& mesh();

    static void Describe(TypeRegistry& registry);

private:
    friend class FrameBuilder;
    friend class RendererGrid;
    void TransformMoved() override;
    void Reshaped();  // tells the grid of a new shape, size or material (shared or its own copy)

    // The gather's model matrix (the world matrix stretched to the size) and world bounding sphere, and what
    // they were worked out from.
    struct Bounds {
        uint64_t worldStamp = 0;
        const Mesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::vec4 center{0.0f};
        float radius = 0.0f;
        bool casts = false;  // stands above the ground: a shadow caster when opaque
    };
    // Where the grid keeps it: a cell, the list of moving renderers, or nowhere (disabled); its index there.
    struct Place {
        static constexpr int32_t kMoving = -1, kNowhere = -2;
        int32_t cell = kNowhere;
        uint32_t slot = 0;
        int still = 0;  // frames since it last moved, while moving
    };

    PrimitiveShape _shape = PrimitiveShape::Box;
    glm::vec3 _size{1.0f};
    int _segments = 24;
    Material* _sharedMaterial = nullptr;
    Bounds _bounds;
    Place _place;
    // The grid's number for its batch, checked at each use.
    uint32_t _batch = UINT32_MAX;
    std::unique_ptr<Material> _own;
    const Mesh* _mesh = nullptr;
    PrimitiveShape _meshShape = PrimitiveShape::Box;
    int _meshSegments = 0;
};

}  // namespace dd
