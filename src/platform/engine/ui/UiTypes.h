// Registration of the canvas UI's types — canvas, rectangles, images, sprites, texts, buttons, the
// joystick — and of the font file loader (".ttf"). main() calls it once at start-up, before content
// loads; the test programs call it from their one registry.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace dd
