// The fader's four routines. Each keeps its own alpha and sets the image every frame, so when two run at once the
// one that sets it last in a frame is what shows.
#include "transitions/ImageFader.h"

#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/SceneManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Image.h"

namespace dd {
namespace {

constexpr int kGamePlayScene = 1;
constexpr float kHoldBeforeHiding = 1.0f;       // seconds the cleared screen stays before the fader goes away
constexpr float kHoldAfterSceneChange = 0.25f;  // the same after a scene change

}  // namespace

void ImageFader::Awake() { Instance = this; }

// A scene opens by fading in from black, once per fader object.
void ImageFader::Start() { FadeOut(); }

void ImageFader::FadeIn() {
    gameObject().SetActive(true);
    StartCoroutine(FadeToBlack());
}

void ImageFader::FadeOut() {
    gameObject().SetActive(true);
    StartCoroutine(FadeFromBlack());
}

void ImageFader::FadeInOut(float delay) {
    gameObject().SetActive(true);
    StartCoroutine(BlackFlash(delay, false));
}

void ImageFader::LoadScene(float delay) {
    gameObject().SetActive(true);
    StartCoroutine(BlackFlash(delay, true));
}

// From 0 up, ending on the last alpha that did not pass 1 (no final set to exactly 1).
Routine ImageFader::FadeToBlack() {
    float i = 0.0f;
    SetAlpha(i);
    co_await NextFrame();
    for (i += fadeRate * Time::deltaTime; i <= 1.0f; i += fadeRate * Time::deltaTime) {
        SetAlpha(i);
        co_await NextFrame();
    }
}

// From 1 down, ending on the last alpha that did not drop below 0.
Routine ImageFader::ClearFromBlack() {
    float i = 1.0f;
    SetAlpha(i);
    co_await NextFrame();
    for (i -= fadeRate * Time::deltaTime; i >= 0.0f; i -= fadeRate * Time::deltaTime) {
        SetAlpha(i);
        co_await NextFrame();
    }
}

Routine ImageFader::FadeFromBlack() {
    co_await ClearFromBlack();
    co_await Seconds(kHoldBeforeHiding);
    gameObject().SetActive(false);
}

// The scene change loads while the screen is black; the fader's object has to survive the load for the way back.
Routine ImageFader::BlackFlash(float delay, bool loadScene) {
    co_await FadeToBlack();
    SetAlpha(1.0f);
    if (loadScene) SceneManager::LoadScene(kGamePlayScene);
    co_await Seconds(delay);
    co_await ClearFromBlack();
    SetAlpha(0.0f);
    co_await Seconds(loadScene ? kHoldAfterSceneChange : kHoldBeforeHiding);
    gameObject().SetActive(false);
}

void ImageFader::SetAlpha(float alpha) {
    if (Image* image = img.Get()) image->color = {0.0f, 0.0f, 0.0f, alpha};
}

void ImageFader::Describe(TypeRegistry& registry) {
    registry.Component<ImageFader>("ImageFader")
        .Field("img", &ImageFader::img)
        .Field("fadeRate", &ImageFader::fadeRate)
        .Method("FadeIn", &ImageFader::FadeIn)
        .Method("FadeOut", &ImageFader::FadeOut)
        .Method("FadeInOut", &ImageFader::FadeInOut)
        .Method("LoadScene", &ImageFader::LoadScene);
}

}  // namespace dd
