// The store's in-app review service as the app sees it. A backend on a device with a store fills
// EngineServices::reviews; without one the engine answers with ReviewServiceNoStore.
#pragma once

#include <memory>

#include "platform/services/ReviewClient.h"

namespace platform {

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

}  // namespace platform
