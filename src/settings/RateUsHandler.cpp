// The rate-us prompt's stars, its analytics events and the way to the store's review.
#include "settings/RateUsHandler.h"

#include <charconv>
#include <string>

#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "services/FirebaseManager.h"

namespace dd {
namespace {

// Turns one rating into lit stars, analytics events and a closing panel. FillImage takes the
// rating as a fraction and branches on it: a good one is stored and goes through RateUs, a lower
// one through LaterClick. Both branches end in a delayed ClosePanel, which switches the panel's
// object off.
constexpr float kGoodRating = 0.8f;  // four stars of five
constexpr float kCloseDelay = 1.0f;

void Report(const std::string& eventName) {
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->ReportEvent(eventName);
}

void Click() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
}

// The shortest text that reads back as the same float: 4 for 4.0, 3.5 for 3.5.
std::string Shortest(float value) {
    // to_chars writes no terminating null, so the string is built from the range; 32 characters
    // hold any float's shortest form.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void RateUsHandler::FillImage(float fillAmount) {
    Log::Write("fillAmount: " + Shortest(fillAmount));
    const float stars = fillAmount * 5.0f;
    // A part star counts as a whole one: 0.5 gives 2.5, which lights indexes 0, 1 and 2, while 0.8
    // gives 4 and lights four.
    for (size_t i = 0; i < AllStars.size() && static_cast<float>(i) < stars; ++i)
        if (AllStars[i]) AllStars[i]->SetActive(true);
    Report("RateUs_Stars_" + Shortest(stars));
    if (fillAmount >= kGoodRating) {
        // Stored before the review starts, so RateUsInvoker stops prompting however the review
        // ends.
        PlayerPrefsHandler::SetBool(PlayerPrefsHandler::RateUs, true);
        Report("RateUs_Panel_Opened");
        RateUs();
        Invoke(&RateUsHandler::ClosePanel, kCloseDelay);
    } else {
        LaterClick();
    }
    if (Hand) Hand->SetActive(false);
}

void RateUsHandler::RateUs() {
    Click();
    if (reviewManager) reviewManager->SetActive(true);
}

void RateUsHandler::LaterClick() {
    Log::Write("RateUs_Panel_Closed");
    Invoke(&RateUsHandler::ClosePanel, kCloseDelay);
}

void RateUsHandler::ClosePanel() {
    Click();
    gameObject().SetActive(false);
}

void RateUsHandler::Describe(TypeRegistry& registry) {
    using H = RateUsHandler;
    registry.Component<H>("RateUsHandler")
        .Field("Hand", &H::Hand)
        .Field("AllStars", &H::AllStars)
        .Required()
        .Field("reviewManager", &H::reviewManager)
        .Required()
        .Method("FillImage", &H::FillImage)
        .Method("RateUs", &H::RateUs)
        .Method("LaterClick", &H::LaterClick)
        .Method("ClosePanel", &H::ClosePanel);
}

}  // namespace dd
