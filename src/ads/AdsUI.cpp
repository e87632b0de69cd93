// The countdown before an interstitial.
#include "ads/AdsUI.h"

#include <string>

#include "ads/AdsCaller.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Text.h"

namespace dd {

// Runs the overlay's count from activation to interstitial, about 1.5 s in all; every activation
// starts a new count.
void AdsUI::OnEnable() { StartCoroutine(CountDown()); }

Routine AdsUI::CountDown() {
    for (int n = 3; n >= 1; --n) {
        if (text) text->SetText("SHOWING AD IN " + std::to_string(n));
        co_await Seconds(0.5);
    }
    if (AdsCaller* caller = AdsCaller::Instance.Get()) caller->ShowInterstitialAd();
    // Comes last, after the ad request, and lets the next SetActive(true) trigger OnEnable again.
    gameObject().SetActive(false);
}

void AdsUI::Describe(TypeRegistry& registry) { registry.Component<AdsUI>("AdsUI").Field("text", &AdsUI::text); }

}  // namespace dd
