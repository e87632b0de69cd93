// The fader as hook targets, and the one-shot hook that follows a black flash.
#include "transitions/TarvelEventTrigger.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "transitions/ImageFader.h"

namespace dd {
namespace {

constexpr float kDefaultHold = 1.0f;  // seconds black in a flash asked for without a delay

}  // namespace

void TarvelEventTrigger::FadeIn() {
    if (ImageFader* fader = ImageFader::Instance.Get()) fader->FadeIn();
}

// Nothing has faded to black while the fader is hidden, so there is nothing to clear.
void TarvelEventTrigger::FadeOut() {
    ImageFader* fader = ImageFader::Instance.Get();
    if (fader && fader->gameObject().activeSelf()) fader->FadeOut();
}

void TarvelEventTrigger::ShowFadeMenu() {
    if (ImageFader* fader = ImageFader::Instance.Get()) fader->FadeInOut(kDefaultHold);
}

// The hook fires after `delay` whether or not the screen is black by then.
void TarvelEventTrigger::ShowFadeMenu(float delay) {
    if (ImageFader* fader = ImageFader::Instance.Get()) fader->FadeInOut(delay);
    Invoke(&TarvelEventTrigger::InvokeEvent, delay);
}

void TarvelEventTrigger::InvokeEvent() {
    if (isCalled) return;
    isCalled = true;
    fadeEvent.Invoke();
}

void TarvelEventTrigger::Describe(TypeRegistry& registry) {
    registry.Component<TarvelEventTrigger>("TarvelEventTrigger")
        .Field("onEnableEvent", &TarvelEventTrigger::onEnableEvent)
        .Field("onDisableEvent", &TarvelEventTrigger::onDisableEvent)
        .Field("customEvent", &TarvelEventTrigger::customEvent)
        .Field("fadeEvent", &TarvelEventTrigger::fadeEvent)
        .Field("isCalled", &TarvelEventTrigger::isCalled)
        .Method("InvokeCustomEvent", &TarvelEventTrigger::InvokeCustomEvent)
        .Method("FadeIn", &TarvelEventTrigger::FadeIn)
        .Method("FadeOut", &TarvelEventTrigger::FadeOut)
        .Method("ShowFadeMenu", static_cast<void (TarvelEventTrigger::*)()>(&TarvelEventTrigger::ShowFadeMenu))
        .Method("ShowFadeMenu", static_cast<void (TarvelEventTrigger::*)(float)>(&TarvelEventTrigger::ShowFadeMenu))
        .Method("InvokeEvent", &TarvelEventTrigger::InvokeEvent);
}

}  // namespace dd
