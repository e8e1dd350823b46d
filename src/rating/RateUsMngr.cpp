// SPDX-License-Identifier: GPL-3.0-or-later
#include "rating/RateUsMngr.h"

#include <algorithm>

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "rating/StorePage.h"

namespace pipit {

namespace {
// A reference that holds no object is passed over, so a scene may leave a field of the popup
// unset.
void setActive(const platform::ObjectRef& ref, bool active) {
    if (auto* object = ref.get()) object->setActive(active);
}
}  // namespace

void RateUsMngr::bind(platform::ClassBinder<RateUsMngr>& b) {
    b.state("sessionCount", &RateUsMngr::sessionCount_)
        .field("rateUsPanel", &RateUsMngr::rateUsPanel_)
        .field("popUpBackGround", &RateUsMngr::popUpBackGround_)
        .field("rateUsFinalButton", &RateUsMngr::rateUsFinalButton_)
        .op("RateUs", &RateUsMngr::RateUs)
        .op("LoadReviewWebsite", &RateUsMngr::LoadReviewWebsite)
        .op("CloseRateUsWindow", &RateUsMngr::CloseRateUsWindow)
        .op("ShowRateUsButton", &RateUsMngr::ShowRateUsButton)
        .op("RateUsCheck", &RateUsMngr::RateUsCheck);
}

// The names given to invoke here and below are those registered with op in bind, so change both
// together.
void RateUsMngr::start() { invoke("RateUsCheck", kCheckDelay); }

// Three conditions must hold: not rated yet, a session number in kSessions, and no popup stored
// for that number. In session 8 the check runs 0.1 s after the start, the popup opens 0.5 s later
// and its button follows after another 0.1 s. Session 9 stops at the list.
void RateUsMngr::RateUsCheck() {
    auto& store = engine().prefs();
    if (store.getInt(prefs::kHasPlayerRatedUs) == 1) return;
    sessionCount_ = store.getInt(prefs::kSessionCount);
    if (std::find(kSessions.begin(), kSessions.end(), sessionCount_) == kSessions.end()) return;
    // The number is part of the key, so the popup of session 8 does not use up the one of session
    // 15.
    const std::string key = prefs::kRateUsNotificationDay + std::to_string(sessionCount_);
    if (store.getInt(key) == 1) return;
    invoke("RateUs", kPopupDelay);
    // Stored before the popup shows, so a popup closed at once does not come back this session.
    store.setInt(key, 1);
}

void RateUsMngr::RateUs() {
    setActive(popUpBackGround_, true);
    setActive(rateUsPanel_, true);
    invoke("ShowRateUsButton", kButtonDelay);
}

void RateUsMngr::ShowRateUsButton() { setActive(rateUsFinalButton_, true); }

void RateUsMngr::LoadReviewWebsite() {
    // Stored at the press, as before the check: the popup's schedule does not depend on the answer.
    engine().prefs().setInt(prefs::kHasPlayerRatedUs, 1);
    StorePage::openAfterCheck(engine(), StorePage::kStorePageSetting);
    // Closed without waiting for the parent's answer, since openAfterCheck returns as soon as the
    // question is asked.
    CloseRateUsWindow();
}

void RateUsMngr::CloseRateUsWindow() {
    setActive(rateUsFinalButton_, false);
    setActive(rateUsPanel_, false);
    setActive(popUpBackGround_, false);
}

}  // namespace pipit
