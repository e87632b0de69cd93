// BackKeyButton: marks the button that the back key (Escape on the desktop) presses while the menu holding it is the
// top one open — the settings panel's BACK, the exit popup's CLOSE, the pause popup's RESUME. No callbacks of its
// own: GamePlayUIManager::Back looks it up in the open menus. Owned by the button object.
#pragma once

#include "platform/engine/object/Component.h"

namespace dd {

class TypeRegistry;

class BackKeyButton : public Component {
public:
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
