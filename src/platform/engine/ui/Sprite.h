// Sprite: a picture for UI images — a rectangle of a PNG texture (an atlas entry) or a shape drawn once
// into a texture of its own (rounded panel, button, disc, ring, triangle, star, steering wheel). A data asset
// ("type": "Sprite") shared by every image that shows it; the resource cache owns it.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/object/Asset.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/render/Texture.h"

namespace dd {

class TypeRegistry;

// Button: the one look of every button — a rounded panel with a rim `thickness` wide in a darker shade of
// the image's colour, over a shadow `shade` pixels beneath it.
enum class SpriteShape { None, RoundedRect, Circle, Triangle, Star, SteeringWheel, Button };

template <>
struct EnumNames<SpriteShape> {
    static constexpr std::array<std::string_view, 7> names{"None", "RoundedRect",   "Circle", "Triangle",
                                                           "Star", "SteeringWheel", "Button"};
};

class Sprite : public Asset {
public:
    Texture* texture = nullptr;  // the PNG it is cut from; null for a shape
    glm::vec4 rect{0.0f};        // x, y (from the top left), width, height in texture pixels; zero size: all of it
    glm::vec4 border{0.0f};      // left, bottom, right, top in pixels; a sprite with a border is drawn 9-sliced
    SpriteShape shape = SpriteShape::None;
    glm::vec2 size{64.0f, 64.0f};  // pixels of a shape's texture
    float radius = 16.0f;          // corner radius of RoundedRect, pixels
    float thickness = 0.0f;        // outline width in pixels (a ring, a frame); 0 fills the shape
    float angle = 0.0f;            // turns the shape clockwise, degrees (a triangle points up at 0)
    float shade = 0.0f;            // how far a button's shadow falls below it, pixels

    // The texture to draw; a shape's is drawn the first time it is asked for. Null when there is none.
    const Texture* GetTexture();
    glm::vec4 PixelRect();          // `rect` with a zero size filled in from the texture
    glm::vec4 SliceBorder() const;  // `border`, or the corners (and a button's shadow) for a panel or button

    static void Describe(TypeRegistry& registry);

private:
    std::unique_ptr<Texture> _drawn;
};

}  // namespace dd
