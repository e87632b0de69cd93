// Text: a UI label drawn from a font atlas inside its object's rectangle — wrapped at spaces to the
// rectangle's width in lines of about equal length (TextWrap), aligned by `alignment`. Uses Awake (loads
// the font and builds the atlas of its size at load). Owned by its GameObject; drawn by the canvas walk.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextWrap.h"

namespace dd {

class Font;
class TypeRegistry;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text : public Graphic {
public:
    static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans";

    Text() { raycastTarget = false; }  // labels let presses through to what they lie on

    std::string text;      // UTF-8; "\n" starts a new line
    Font* font = nullptr;  // null: the game's font (kDefaultFont)
    int fontSize = 36;     // canvas units from ascender to descender
    TextAnchor alignment = TextAnchor::UpperLeft;

    void Awake() override;
    void Draw(const UiSpace& space, UiDrawList& out) const override;

    static void Describe(TypeRegistry& registry);

private:
    mutable TextWrapper _wrapper;  // the lines of the text as last drawn
};

}  // namespace dd
