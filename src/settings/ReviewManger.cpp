// The in-app review's two steps, awaited a frame at a time.
#include "settings/ReviewManger.h"

#include <string>

#include "ads/AppOpenAdManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/sdk/SdkHost.h"
#include "services/FirebaseManager.h"

namespace dd {
namespace {

void Report(const std::string& eventName) {
    if (FirebaseManager* firebase = FirebaseManager::Instance.Get()) firebase->ReportEvent(eventName);
}

}  // namespace

void ReviewManger::Start() {
    // Coming back from the store's sheet is not coming back from the home screen: no app-open ad then.
    AppOpenAdManager::isInterstialAdPresent = true;
    StartCoroutine(RequestReview());
}

Routine ReviewManger::RequestReview() {
    _reviewManager = &SdkHost::Review();
    const SdkTask<ReviewRequestResult> request = _reviewManager->RequestReviewFlow();
    while (!request.IsCompleted()) co_await NextFrame();
    const ReviewRequestResult requested = request.Result();
    if (requested.error != ReviewErrorCode::NoError) {
        Report("RateUs_Error_" + std::string(Name(requested.error)));
        co_return;
    }
    _playReviewInfo = requested.info;
    const SdkTask<ReviewErrorCode> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    while (!launch.IsCompleted()) co_await NextFrame();
    _playReviewInfo.reset();
    if (const ReviewErrorCode error = launch.Result(); error != ReviewErrorCode::NoError)
        Report("RateUs_Error_Lunch_" + std::string(Name(error)));
}

void ReviewManger::Describe(TypeRegistry& registry) { registry.Component<ReviewManger>("ReviewManger"); }

}  // namespace dd
