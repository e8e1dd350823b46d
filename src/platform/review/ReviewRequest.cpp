/*
 * Both outcomes go through one private step, where an atomic exchange lets the first caller in and
 * turns later ones away.
 */
#include "platform/review/ReviewRequest.h"

#include <utility>

namespace platform {

void ReviewRequest::succeed(ReviewInfo info) { complete(ReviewError::NoError, std::move(info)); }

void ReviewRequest::fail(ReviewError error) { complete(error, {}); }

void ReviewRequest::complete(ReviewError error, ReviewInfo info) {
    if (claimed_.exchange(true, std::memory_order_acq_rel)) return;
    error_ = error;
    result_ = std::move(info);
    // Stored last with release order, so a thread that sees isDone() true also sees the error and
    // result written above.
    done_.store(true, std::memory_order_release);
}

}  // namespace platform
