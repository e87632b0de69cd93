// Image: a UI picture filling its object's rectangle — a sprite (stretched, or 9-sliced when the sprite
// has a border) or a plain rectangle of its colour — optionally cut to a fill amount (progress bars).
// Uses Awake (draws a shape sprite's texture at load). Owned by its GameObject; drawn by the canvas walk.
#pragma once

#include <array>
#include <string_view>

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
    void Draw(const UiSpace& space, UiDrawList& out) const override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
