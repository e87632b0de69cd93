// Press, release and click of a button, and its tint.
#include "platform/engine/ui/Button.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Graphic.h"

namespace dd {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    // A hidden button forgets its press: no release or click comes from it later.
    _pointerId = -1;
    if (Graphic* g = targetGraphic.Get()) g->SetTint({});
}

void Button::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable) g->SetTint({0.78f, 0.78f, 0.78f, 0.5f});
    else if (isPressed()) g->SetTint({0.78f, 0.78f, 0.78f, 1.0f});
    else g->SetTint({});
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (!interactable || isPressed()) return;
    _pointerId = event.pointerId;
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId != _pointerId) return;
    _pointerId = -1;
    onRelease.Invoke();
    // A listener may have switched the button off or made it inert meanwhile.
    if (event.over && interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onRelease.Invoke();
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Describe(TypeRegistry& registry) {
    registry.Component<Button, PointerHandler>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Method("Click", &Button::Click);
}

}  // namespace dd
