// ImageFader: darkens and clears the screen with a full-screen black image — to black, from black, a black flash
// with a hold, and a fade through black that loads the gameplay scene while dark. Uses Awake (becomes Instance) and
// Start (opens the scene from black). Owned by its persistent object, which is inactive while nothing fades.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Image;
class TypeRegistry;

class ImageFader : public Behaviour {
public:
    static inline Ref<ImageFader> Instance;
    Ref<Image> img;         // always black; only its alpha changes
    float fadeRate = 1.0f;  // alpha per second

    void Awake() override;
    void Start() override;

    void FadeIn();
    void FadeOut();
    void FadeInOut(float delay);
    void LoadScene(float delay);

    static void Describe(TypeRegistry& registry);

private:
    Routine FadeToBlack();
    Routine ClearFromBlack();
    Routine FadeFromBlack();
    Routine BlackFlash(float delay, bool loadScene);
    void SetAlpha(float alpha);
};

}  // namespace dd
