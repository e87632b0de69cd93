// The loading screen's percentage, banner requests and scene change, all driven by its animation's events.
#include "transitions/LoadingScript.h"

#include <string>

#include "ads/AdsCaller.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/SceneManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Text.h"

namespace dd {
namespace {

// Content reaches the component through the names in Describe, mostly as animation events, and
// each handler acts on its own: the count never triggers the scene change, and the scene change
// does not wait for the count. CountPercentage reads the animator once a frame and writes the
// label until the first play ends. InvokeHookAt and PercentageLabel keep no state, so another
// component can share them.
constexpr int kSplashScene = 0;
constexpr int kGamePlayScene = 1;

}  // namespace

void InvokeHookAt(const std::vector<EventHook>& hooks, int index, const Component& owner) {
    // Negative indexes are turned away before the cast to size_t, which would make -1 a huge
    // index. With three hooks, 0 to 2 pass and 3 is logged.
    if (index < 0 || index >= static_cast<int>(hooks.size())) {
        Log::Write("animation event " + std::to_string(index) + " on \"" + owner.gameObject().name +
                   "\": no such hook, nothing invoked");
        return;
    }
    hooks[static_cast<size_t>(index)].Invoke();
}

// The cast drops the fraction, so 0.379 gives "37%". Nothing is clamped: 1.25 would give "125%",
// so callers must handle the end of the animation first.
std::string PercentageLabel(float p) { return std::to_string(static_cast<int>(p * 100.0f)) + "%"; }

void LoadingScript::CalculatePercentage() { StartCoroutine(CountPercentage()); }

// Shows the animation's own progress; "100%" only once its first play has ended.
Routine LoadingScript::CountPercentage() {
    // A reference already set is kept; the lookup runs only when it is empty.
    if (!_animator) _animator = GetComponent<Animator>();
    for (;;) {
        // Fetched again after each wait, so the count ends quietly if the animator has gone in the
        // meantime.
        Animator* animator = _animator.Get();
        if (!animator) co_return;
        const float p = animator->normalizedTime();
        if (p >= 1.0f) {
            if (percentageText) percentageText->SetText("100%");
            co_return;
        }
        if (percentageText) percentageText->SetText(PercentageLabel(p));
        co_await NextFrame();
    }
}

void LoadingScript::InvokeAnimationEvent(int eventIndex) { InvokeHookAt(animationEvents, eventIndex, *this); }

bool LoadingScript::InSplashScene() { return SceneManager::GetActiveScene().buildIndex() == kSplashScene; }

// The splash scene shows no rectangle banner.
void LoadingScript::ShowRectBanner() {
    if (InSplashScene()) return;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRectBanner();
}

void LoadingScript::DestroyRectBanner() {
    if (InSplashScene()) return;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->DestroyRectBanner();
}

void LoadingScript::SwitchScene() { SceneManager::LoadScene(kGamePlayScene); }

void LoadingScript::Describe(TypeRegistry& registry) {
    registry.Component<LoadingScript>("LoadingScript")
        .Field("percentageText", &LoadingScript::percentageText)
        .Field("_animator", &LoadingScript::_animator)
        .Field("animationEvents", &LoadingScript::animationEvents)
        .Method("CalculatePercentage", &LoadingScript::CalculatePercentage)
        .Method("InvokeAnimationEvent", &LoadingScript::InvokeAnimationEvent)
        .Method("ShowRectBanner", &LoadingScript::ShowRectBanner)
        .Method("DestroyRectBanner", &LoadingScript::DestroyRectBanner)
        .Method("SwitchScene", &LoadingScript::SwitchScene);
}

}  // namespace dd
