// ReviewManger: the store's in-app review — on its first frame requests the review flow, then launches it with
// the request's result; a failure of either step is reported to analytics by the error's name and nothing else
// happens. The store's sheet holds the game as a full-screen ad does, with no app-open ad on the way back.
// Uses Start and a routine. Owned by the object the rate-us prompt activates for a good rating.
#pragma once

#include <optional>

#include "platform/engine/object/Behaviour.h"
#include "platform/sdk/InAppReviewService.h"

namespace dd {

class TypeRegistry;

class ReviewManger : public Behaviour {
public:
    InAppReviewService* _reviewManager = nullptr;  // the review service's client, set by the routine
    std::optional<ReviewInfo> _playReviewInfo;     // the request's result until the launch ends

    void Start() override;

    static void Describe(TypeRegistry& registry);

private:
    Routine RequestReview();
};

}  // namespace dd
