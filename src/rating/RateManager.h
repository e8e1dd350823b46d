// The main menu's rating panel: its two buttons push the next showing ahead (the menu controller
// decides when it shows), and every 20th start of this component asks the store's in-app review
// service for review information. The panel is a child of this component's object, which stays
// active while the menu runs, so the starts count main-menu starts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/review/ReviewClient.h"
#include "platform/core/Routine.h"

namespace pipit {

class RateManager : public platform::Component {
public:
    static constexpr const char* kClassName = "RateManager";
    static void bind(platform::ClassBinder<RateManager>& b);

    static constexpr int32_t kRequestEvery = 20;

    void start() override;

    void showRequestReview();
    void hideSelf();

private:
    platform::Routine RequestReviews();

    std::unique_ptr<platform::ReviewClient> reviewManager_;
    std::optional<platform::ReviewInfo> playReviewInfo_;
    int32_t launchCount_ = 0;
};

}  // namespace pipit
