// The UI's names for content: component types with their fields, the Sprite data asset, ".ttf" fonts.
#include "platform/engine/ui/UiTypes.h"

#include "platform/engine/content/Resources.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Joystick.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace dd {

void RegisterUiTypes(TypeRegistry& registry) {
    Resources::AddFileLoader<Font>(".ttf", &Font::Load);
    registry.Record<Sprite>("Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("border", &Sprite::border)
        .Field("shape", &Sprite::shape)
        .Field("size", &Sprite::size)
        .Field("radius", &Sprite::radius)
        .Field("thickness", &Sprite::thickness)
        .Field("angle", &Sprite::angle);

    registry.Component<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Component<RectTransform, Component>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Component<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod);
    registry.Component<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);

    registry.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic);
    registry.Component<Joystick>("Joystick").Field("handle", &Joystick::handle).Field("deadZone", &Joystick::deadZone);
}

}  // namespace dd
