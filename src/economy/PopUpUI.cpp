// What each result or pause popup does when it opens, and the level-complete popup's reward summary.
#include "economy/PopUpUI.h"

#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "economy/CurrencyCounter.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"

namespace dd {
namespace {

constexpr float kCompleteAdCountdown = 20.0f;  // seconds on the popup before leaving it shows an interstitial
constexpr float kTotalCountUpSeconds = 2.0f;
constexpr float kTotalCountUpWait = 1.0f;  // seconds before the total starts counting

void SetChildActive(Transform& parent, std::string_view name, bool active) {
    if (Transform* child = parent.Find(name)) child->gameObject().SetActive(active);
}

void SetLabel(Transform& parent, std::string_view path, const std::string& value) {
    Transform* child = parent.Find(path);
    if (Text* label = child ? child->GetComponent<Text>() : nullptr) label->SetText(value);
}

}  // namespace

void PopUpUI::OnEnable() {
    onEnableEvent.Invoke();
    SoundController* sound = SoundController::Instance.Get();
    AdsCaller* ads = AdsCaller::Instance.Get();
    if (tag == PlayerPrefsHandler::LevelComplete) {
        if (sound) sound->PlayGameCompleteSound();
        if (Camera* camera = Camera::main()) SetChildActive(camera->transform(), "ConfettiRain", true);
        ShowCampaignComplete();
        // Leaving by "Continue" 20 s or more later shows an interstitial.
        if (ads) ads->StartAdTimer(kCompleteAdCountdown);
    } else if (tag == PlayerPrefsHandler::LevelFail) {
        if (sound) sound->PlayGameOverSound();
        if (ads) ads->ShowRectBanner();
    }
}

// After the campaign's last level the popup opens on the campaign-complete panel, with the coin balance; its button
// closes it onto the card game.
void PopUpUI::ShowCampaignComplete() {
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    const bool done = flow && flow->CompletedTheCampaign();
    SetChildActive(transform(), "CampaignComplete", done);
    if (done)
        SetLabel(transform(), "CampaignComplete/Box/Coins",
                 "Your coins: " + std::to_string(PlayerPrefsHandler::coins()));
}

// Only shows the rewards; they are paid by the counter's SetCompleteReward.
void PopUpUI::OpenCompletePopup() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
    SetChildActive(transform(), "CardsGame", false);
    SetChildActive(transform(), "Container", true);
    if (CurrencyCounter* counter = CurrencyCounter::Instance.Get()) {
        const int cash = counter->GetCashReward();
        const int coins = counter->GetCoinsReward();
        SetLabel(transform(), "Container/CashReward/RewardValue", "+" + std::to_string(cash));
        SetLabel(transform(), "Container/CoinsReward/RewardValue", "+" + std::to_string(coins));
        StartCoroutine(CountUpToTarget(0, cash + coins, kTotalCountUpSeconds));
        counter->ShowCashEffect();
    }
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRectBanner();
}

void PopUpUI::OnEnableEventFunction() { onEnableEvent.Invoke(); }

// A total already reached (0 of 0) writes nothing, so the label keeps its configured text.
Routine PopUpUI::CountUpToTarget(int previousVal, int targetVal, float duration) {
    co_await Seconds(kTotalCountUpWait);
    Transform* child = transform().Find("Container/TotalReward/RewardValue");
    Ref<Text> label = child ? child->GetComponent<Text>() : nullptr;
    int current = previousVal;
    while (current < targetVal) {
        current = CountUpStep(current, targetVal, duration, Time::deltaTime);
        if (label) label->SetText(std::to_string(current));
        co_await NextFrame();
    }
}

void PopUpUI::Describe(TypeRegistry& registry) {
    registry.Component<PopUpUI>("PopUpUI")
        .Field("tag", &PopUpUI::tag)
        .Field("onEnableEvent", &PopUpUI::onEnableEvent)
        .Method("ShowCampaignComplete", &PopUpUI::ShowCampaignComplete)
        .Method("OpenCompletePopup", &PopUpUI::OpenCompletePopup)
        .Method("OnEnableEventFunction", &PopUpUI::OnEnableEventFunction);
}

}  // namespace dd
