// ReviewStandIn: the local in-app review. A request answers after "review.seconds" with
// "review.requestError"; a launch fails at once with "review.launchError" or shows the review sheet
// through SdkScreen and completes when the player closes it. Owned by SdkHost; main thread.
#pragma once

#include "platform/sdk/InAppReviewService.h"

namespace dd {

class SdkScreen;
class SdkSettings;

class ReviewStandIn : public InAppReviewService {
public:
    ReviewStandIn(const SdkSettings& settings, SdkScreen& screen) : _settings(settings), _screen(screen) {}

    SdkTask<ReviewRequestResult> RequestReviewFlow() override;
    SdkTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    ReviewErrorCode Setting(const char* key) const;

    const SdkSettings& _settings;
    SdkScreen& _screen;
    int _nextToken = 1;
};

}  // namespace dd
