/*
 * Counts the starts of the component in the preferences and, on each multiple of kRequestEvery,
 * runs a routine that asks the review client for review information and keeps the result. The
 * panel's two operations work apart from that count. Both move the stored review moment through
 * ReviewSchedule, and showRequestReview then goes on to the store page behind the grown-up check.
 */
#include "rating/RateManager.h"

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/review/ReviewService.h"
#include "platform/store/PreferenceStore.h"
#include "rating/ReviewSchedule.h"
#include "rating/StorePage.h"

namespace pipit {

void RateManager::bind(platform::ClassBinder<RateManager>& b) {
    // The client and the information are the store's own objects: the harness sees whether they exist.
    b.property("reviewManager", platform::FieldKind::Bool,
               [](const RateManager& m) { return nlohmann::json(m.reviewManager_ != nullptr); })
        .property("playReviewInfo", platform::FieldKind::Text,
                  [](const RateManager& m) {
                      // An empty result is reported as JSON null, which keeps it apart from a
                      // token that is an empty text.
                      return m.playReviewInfo_ ? nlohmann::json(m.playReviewInfo_->token) : nlohmann::json();
                  })
        .state("launchCount", &RateManager::launchCount_)
        .op("showRequestReview", &RateManager::showRequestReview)
        .op("hideSelf", &RateManager::hideSelf);
}

void RateManager::start() {
    launchCount_ = platform::PreferenceStore::nextCount(engine().prefs().getInt(prefs::kLaunchCount, 0));
    engine().prefs().setInt(prefs::kLaunchCount, launchCount_);
    // 0 % 20 is 0 as well, so the count must also be above 0: 20 and 40 start a request, 19 and 21
    // do not.
    if (launchCount_ > 0 && launchCount_ % kRequestEvery == 0) engine().startRoutine(*this, RequestReviews());
}

platform::Routine RateManager::RequestReviews() {
    reviewManager_ = engine().reviews().createClient();
    const auto request = reviewManager_->requestReviewInfo();
    co_await platform::Routine::until(*request);
    // An error leaves playReviewInfo_ as it was; it is set only after a request that succeeded.
    if (request->error() != platform::ReviewError::NoError) {
        engine().log().info(platform::reviewErrorName(request->error()));
        co_return;
    }
    playReviewInfo_ = request->result();
}

void RateManager::showRequestReview() {
    // Moved before the check is asked, so the panel waits 3 days even when the answer is wrong or
    // the check is closed.
    ReviewSchedule::postpone(engine(), ReviewSchedule::kDaysAfterRequest);
    StorePage::openAfterCheck(engine(), StorePage::kReviewPageSetting);
}

void RateManager::hideSelf() {
    engine().log().info("hideself");
    object().setActive(false);
    ReviewSchedule::postpone(engine(), ReviewSchedule::kDaysAfterHide);
}

}  // namespace pipit
