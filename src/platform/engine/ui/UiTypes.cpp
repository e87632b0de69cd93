// Registration of the UI folder's types and the ".ttf" loader (each type describes itself beside its class).
#include "platform/engine/ui/UiTypes.h"

#include "platform/engine/object/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GridLayout.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Joystick.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace dd {

// Ties ".ttf" files to Font::Load through Resources, then passes the registry to the Describe of
// each UI type in turn. Font gets only the loader here, while the other types get only a
// description. A further UI type needs its own Describe and a call to it here, or this
// registration passes it by.
void RegisterUiTypes(TypeRegistry& registry) {
    Resources::AddFileLoader<Font>(".ttf", &Font::Load);
    Sprite::Describe(registry);
    Canvas::Describe(registry);
    RectTransform::Describe(registry);
    Graphic::Describe(registry);
    Image::Describe(registry);
    Text::Describe(registry);
    PointerHandler::Describe(registry);
    Button::Describe(registry);
    Joystick::Describe(registry);
    GridLayout::Describe(registry);
}

}  // namespace dd
