// GearControl: the game's part of the HUD gear button — each press flips between first gear and reverse, moves the
// lever picture and hands the matching camera distance to the player camera. Uses Start (joins the press listeners
// of the GearButton on its object; the connection leaves them when this goes). Owned by the HUD gear object.
#pragma once

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class GearButton;
class TypeRegistry;

class GearControl : public Behaviour {
public:
    void Start() override;

    void ChangeGear();

    static void Describe(TypeRegistry& registry);

private:
    Ref<GearButton> _button;     // the GearButton beside this; empty when there is none
    ScopedConnection _listener;  // our entry in its press listeners, removed when this goes
};

}  // namespace dd
