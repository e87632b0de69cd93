// InAppReviewService: the store's in-app review — request the review flow, then launch it with the
// request's result; each step is asynchronous and ends with an error code (NoError when it worked). The
// launch covers the game with the store's review sheet until the player closes it. Reached through SdkHost.
#pragma once

#include <array>
#include <string_view>

#include "platform/sdk/SdkTask.h"

namespace dd {

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidRequest };
inline constexpr std::array<std::string_view, 5> kReviewErrorNames{"NoError", "StoreNotFound", "ErrorRequestingFlow",
                                                                   "ErrorLaunchingFlow", "InvalidRequest"};
inline std::string_view Name(ReviewErrorCode code) { return kReviewErrorNames[static_cast<size_t>(code)]; }

// What a successful request hands to the launch.
struct ReviewInfo {
    int token = 0;  // 0: none
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
};

class InAppReviewService {
public:
    virtual ~InAppReviewService() = default;

    virtual SdkTask<ReviewRequestResult> RequestReviewFlow() = 0;
    virtual SdkTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace dd
