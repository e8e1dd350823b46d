// A client of the store's in-app review service, made by ReviewService::createClient.
#pragma once

#include <memory>

#include "platform/review/ReviewRequest.h"

namespace platform {

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // Starts asking the store for review information; the request completes later, maybe on
    // another thread, maybe already on return.
    virtual std::shared_ptr<ReviewRequest> requestReviewInfo() = 0;
};

}  // namespace platform
