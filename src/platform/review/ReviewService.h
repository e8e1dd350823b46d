// The store's in-app review service as the app sees it. A backend on a device with a store fills
// EngineServices::reviews; without one the app session gives ReviewServiceNoStore (services).
#pragma once

#include <memory>

#include "platform/review/ReviewClient.h"

namespace platform {

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

}  // namespace platform
