// The local in-app review: the request and the review sheet.
#include "platform/sdk/ReviewStandIn.h"

#include <algorithm>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Plays the two steps of an in-app review. RequestReviewFlow hands out a token, and
// LaunchReviewFlow needs it to open the sheet on SdkScreen. The settings can make either step
// fail, and both report errors inside the result while the task itself ends as Completed.
constexpr const char* kSdk = "Review";

}  // namespace

ReviewErrorCode ReviewStandIn::Setting(const char* key) const {
    // The position of the name in kReviewErrorNames is taken as the enumeration value, so the two
    // must keep the same order. A name not in the list counts as NoError.
    const std::string& name = _settings.Text(key);
    const auto at = std::find(kReviewErrorNames.begin(), kReviewErrorNames.end(), name);
    return at == kReviewErrorNames.end() ? ReviewErrorCode::NoError
                                         : static_cast<ReviewErrorCode>(at - kReviewErrorNames.begin());
}

SdkTask<ReviewRequestResult> ReviewStandIn::RequestReviewFlow() {
    EventLog::Write(kSdk, "RequestReviewFlow");
    SdkTask<ReviewRequestResult> task;
    const ReviewErrorCode error = Setting("review.requestError");
    // Token 0 marks a failed request, and LaunchReviewFlow answers it with InvalidRequest without
    // reading its own setting.
    const int token = error == ReviewErrorCode::NoError ? _nextToken++ : 0;
    MainThreadQueue::PostAfter(_settings.Number("review.seconds"), [task, error, token]() mutable {
        EventLog::Write(kSdk, "OnReviewFlowRequested", {{"error", Name(error)}});
        task.Finish(SdkTaskStatus::Completed, {error, {token}});
    });
    return task;
}

SdkTask<ReviewErrorCode> ReviewStandIn::LaunchReviewFlow(const ReviewInfo& info) {
    EventLog::Write(kSdk, "LaunchReviewFlow", {{"token", info.token}});
    SdkTask<ReviewErrorCode> task;
    const ReviewErrorCode error = info.token == 0 ? ReviewErrorCode::InvalidRequest : Setting("review.launchError");
    // Shared by the three ways a launch can end, so each logs its code before finishing the task.
    auto finish = [task](ReviewErrorCode code) mutable {
        EventLog::Write(kSdk, "OnReviewFlowLaunched", {{"error", Name(code)}});
        task.Finish(SdkTaskStatus::Completed, code);
    };
    if (error != ReviewErrorCode::NoError) {
        MainThreadQueue::PostAfter(_settings.Number("review.seconds"), [finish, error]() mutable { finish(error); });
        return task;
    }
    // The store's sheet comes to the front at the end of this frame, as another activity would.
    MainThreadQueue::Post([this, finish]() mutable {
        // The callback ignores its argument: however the sheet is closed, the launch ends with
        // NoError.
        const bool opened = _screen.OpenOverlay("Rate this game\n(store review sheet)",
                                                [finish](bool) mutable { finish(ReviewErrorCode::NoError); });
        if (!opened) finish(ReviewErrorCode::ErrorLaunchingFlow);  // something else covers the screen
    });
    return task;
}

}  // namespace dd
