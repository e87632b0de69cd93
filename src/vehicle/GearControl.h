// GearControl: the game's part of the HUD gear button — each press flips between first gear and reverse, moves the
// lever picture and hands the matching camera distance to the player camera. When the car backs up by itself (the
// brake held at rest) the lever and the camera follow it, and the reversing beep sounds while the car backs up.
// Uses Start (joins the press listeners of the GearButton on its object; the connection leaves them when this goes)
// and Update (follows the car). Owned by the HUD gear object.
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
    void Update() override;
    void OnDisable() override;

    void ChangeGear();

    static void Describe(TypeRegistry& registry);

private:
    // Puts the lever on R or D and hands the player camera that gear's distance.
    void ShowGear(GearButton& button, bool reverse);
    void Beep(bool on);

    Ref<GearButton> _button;  // the GearButton beside this; empty when there is none
    bool _beeping = false;
    ScopedConnection _listener;  // our entry in its press listeners, removed when this goes
};

}  // namespace dd
