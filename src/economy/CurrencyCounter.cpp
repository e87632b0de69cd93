// The coin display, the level's pending rewards, their payment with a counting-up label, and the way on to the
// next level.
#include "economy/CurrencyCounter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Text.h"
#include "transitions/ImageFader.h"

namespace dd {
namespace {

constexpr float kCountUpSeconds = 5.0f;  // a count from 0 to the target takes this long
constexpr float kNextLevelHold = 0.25f;  // seconds the screen stays black while the next level loads

// The balance after adding `amount`: money saturates at the ends of the stored 32-bit range, it never wraps.
int AddCoins(int64_t balance, int64_t amount) {
    return static_cast<int>(
        std::clamp<int64_t>(balance + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int CountUpStep(int current, int target, float duration, float frameTime) {
    // Sized on the whole target, as the count's pace is; a step that truncates to 0 would never arrive.
    int step = static_cast<int>(static_cast<float>(target) / (duration / frameTime));
    if (current < target) step = std::max(step, 1);
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(int64_t{current} + step, 0), target));
}

void CurrencyCounter::Awake() { Instance = this; }

void CurrencyCounter::OnEnable() { UpdateCoinsText(); }

void CurrencyCounter::UpdateCoinsText() {
    if (cashText) cashText->SetText(std::to_string(PlayerPrefsHandler::coins()));
}

void CurrencyCounter::UpdateCurrency(int amount) {
    PlayerPrefsHandler::coins(AddCoins(PlayerPrefsHandler::coins(), amount));
    if (PlayerPrefsHandler::coins() < 0) PlayerPrefsHandler::coins(0);
    UpdateCoinsText();
}

// The pending values stay as they are: a second call pays again.
void CurrencyCounter::SetCompleteReward() {
    _rewardPaid = true;
    const int previous = PlayerPrefsHandler::coins();
    PlayerPrefsHandler::coins(AddCoins(previous, int64_t{_coinsReward} + cashReward));
    StartCoroutine(CountUpToTarget(previous, PlayerPrefsHandler::coins(), kCountUpSeconds));
}

void CurrencyCounter::SetCurrency(int amount) {
    const int previous = PlayerPrefsHandler::coins();
    PlayerPrefsHandler::coins(AddCoins(previous, amount));
    StartCoroutine(CountUpToTarget(previous, PlayerPrefsHandler::coins(), kCountUpSeconds));
}

void CurrencyCounter::CurrencyDeduction(int coins) {
    CurrencyRegisterSound();
    PlayerPrefsHandler::coins(AddCoins(PlayerPrefsHandler::coins(), -int64_t{coins}));
    UpdateCoinsText();
}

void CurrencyCounter::CurrencyRegisterSound() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBuySound();
}

void CurrencyCounter::SetCoinsReward(int coinsValue) { _coinsReward += coinsValue; }

void CurrencyCounter::SetCashReward(int cashValue) { cashReward += cashValue; }

void CurrencyCounter::ShowCashEffect() {
    if (Transform* effect = transform().Find("CashEffect")) effect->gameObject().SetActive(true);
}

// Only animates the label: the caller has stored the balance already, and the last frame shows what is stored.
Routine CurrencyCounter::CountUpToTarget(int previousVal, int targetVal, float duration) {
    int current = previousVal;
    while (current < targetVal) {
        current = CountUpStep(current, targetVal, duration, Time::deltaTime);
        if (cashText) cashText->SetText(std::to_string(current));
        co_await NextFrame();
    }
    UpdateCoinsText();
    if (Transform* effect = transform().Find("CashEffect")) effect->gameObject().SetActive(false);
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBuySound();
}

// The summary showed the rewards as the player's: leaving a completed level without collecting them pays them.
void CurrencyCounter::Continue() {
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    if (!_rewardPaid && flow && flow->gameCompleteFlag) SetCompleteReward();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) {
        ads->ShowTimerAd();  // stops the countdown and shows the interstitial if it has run out
        ads->DestroyRectBanner();
    }
    if (ImageFader* fader = ImageFader::Instance.Get()) fader->LoadScene(kNextLevelHold);
}

void CurrencyCounter::Describe(TypeRegistry& registry) {
    registry.Component<CurrencyCounter>("CurrencyCounter")
        .Field("cashReward", &CurrencyCounter::cashReward)
        .Field("_coinsReward", &CurrencyCounter::_coinsReward)
        .Field("cashText", &CurrencyCounter::cashText)
        .Method("UpdateCoinsText", &CurrencyCounter::UpdateCoinsText)
        .Method("UpdateCurrency", &CurrencyCounter::UpdateCurrency)
        .Method("SetCompleteReward", &CurrencyCounter::SetCompleteReward)
        .Method("SetCurrency", &CurrencyCounter::SetCurrency)
        .Method("CurrencyDeduction", &CurrencyCounter::CurrencyDeduction)
        .Method("SetCoinsReward", &CurrencyCounter::SetCoinsReward)
        .Method("SetCashReward", &CurrencyCounter::SetCashReward)
        .Method("GetCoinsReward", &CurrencyCounter::GetCoinsReward)
        .Method("GetCashReward", &CurrencyCounter::GetCashReward)
        .Method("ShowCashEffect", &CurrencyCounter::ShowCashEffect)
        .Method("Continue", &CurrencyCounter::Continue);
}

}  // namespace dd
