// Text: a UI label drawn from a font atlas inside its object's rectangle — wrapped at spaces to the
// rectangle's width in lines of about equal length (TextWrap), aligned by `alignment`. Its glyph quads are
// laid out again only when the text (SetText), the font, the size, the alignment, the rectangle or the colour
// changes. Uses Awake (loads the font and builds the atlas of its size at load). Owned by its GameObject;
// drawn by the canvas walk.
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

    Font* font = nullptr;  // null: the game's font (kDefaultFont)
    int fontSize = 36;     // canvas units from ascender to descender
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return _text; }  // UTF-8; "\n" starts a new line
    void SetText(std::string_view value);

    void Awake() override;

    static void Describe(TypeRegistry& registry);

private:
    // What the glyph quads are laid out from, beside the text.
    struct Look {
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Look&) const = default;
    };

    bool Changed() override;
    void Layout(const UiSpace& space, Color c, UiDrawList& out) override;

    std::string _text;
    bool _textChanged = false;  // set since the glyphs were laid out last
    Look _look;
    TextWrapper _wrapper;  // the lines of the text as last laid out
};

}  // namespace dd
