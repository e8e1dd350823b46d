// The review service of a machine without a store (desktops, the headless harness): every
// request completes at once with StoreNotFound.
#pragma once

#include "platform/review/ReviewService.h"

namespace platform {

class ReviewServiceNoStore : public ReviewService {
public:
    std::unique_ptr<ReviewClient> createClient() override;
};

}  // namespace platform
