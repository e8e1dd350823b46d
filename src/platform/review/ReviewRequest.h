// One pending request for review information. The store completes it once, from any thread; the
// main thread polls isDone and then reads the error or the information.
#pragma once

#include <atomic>

#include "platform/review/ReviewError.h"
#include "platform/review/ReviewInfo.h"

namespace platform {

class ReviewRequest {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once done.
    ReviewError error() const { return error_; }
    // Valid once done without an error.
    const ReviewInfo& result() const { return result_; }

    // The store's side; only the first completion counts.
    void succeed(ReviewInfo info);
    void fail(ReviewError error);

private:
    void complete(ReviewError error, ReviewInfo info);

    std::atomic<bool> claimed_{false};
    std::atomic<bool> done_{false};
    ReviewError error_ = ReviewError::NoError;
    ReviewInfo result_;
};

}  // namespace platform
