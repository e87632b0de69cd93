// Image: a UI picture filling its object's rectangle — a sprite (stretched, or 9-sliced when the sprite
// has a border) or a plain rectangle of its colour — optionally cut to a fill amount (progress bars). Its
// quads are laid out again only when the sprite (or the part of its texture it shows), the fill, the rectangle
// or the colour changes. Uses Awake (draws a shape sprite's texture at load). Owned by its GameObject; drawn by the
// canvas walk.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/ui/Graphic.h"

namespace dd {

class Sprite;
class TypeRegistry;

enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};

class Image : public Graphic {
public:
    Sprite* sprite = nullptr;  // null: a plain rectangle of `color`
    float fillAmount = 1.0f;   // 0..1: the part shown, from the left (Horizontal) or the bottom (Vertical)
    FillMethod fillMethod = FillMethod::Horizontal;

    void Awake() override;

    static void Describe(TypeRegistry& registry);

private:
    // What the quads are laid out from: the fields above and the part of the sprite's texture shown.
    struct Look {
        const Texture* texture = nullptr;  // null: a plain rectangle
        glm::vec2 textureSize{0.0f};
        glm::vec4 pixels{0.0f};  // the sprite's rectangle of the texture, pixels
        glm::vec4 border{0.0f};  // its 9-slice border: left, bottom, right, top
        float fill = 1.0f;       // fillAmount, clamped to 0..1
        FillMethod fillMethod = FillMethod::Horizontal;
        bool operator==(const Look&) const = default;
    };

    bool Changed() override;
    void Layout(const UiSpace& space, Color c, UiDrawList& out) override;

    Look _look;
};

}  // namespace dd
