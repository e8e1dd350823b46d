// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/ReviewServiceNoStore.h"

namespace platform {

namespace {
class NoStoreClient : public ReviewClient {
public:
    std::shared_ptr<ReviewRequest> requestReviewInfo() override {
        // The request has already failed when the caller receives it, so no later event is needed
        // to finish it. Repeated calls get separate requests.
        auto request = std::make_shared<ReviewRequest>();
        request->fail(ReviewError::StoreNotFound);
        return request;
    }
};
}  // namespace

std::unique_ptr<ReviewClient> ReviewServiceNoStore::createClient() { return std::make_unique<NoStoreClient>(); }

}  // namespace platform
