// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-us popup: shown once in each of the sessions numbered 3, 8, 15, 20, 25, 30 and 35,
// until the parent has once followed its rate button to the app's store page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class RateUsMngr : public platform::Component {
public:
    static constexpr const char* kClassName = "RateUsMngr";
    static void bind(platform::ClassBinder<RateUsMngr>& b);

    static constexpr std::array<int32_t, 7> kSessions{3, 8, 15, 20, 25, 30, 35};
    static constexpr double kCheckDelay = 0.1;
    static constexpr double kPopupDelay = 0.5;
    static constexpr double kButtonDelay = 0.1;

    void start() override;

    void RateUs();
    void LoadReviewWebsite();
    void CloseRateUsWindow();
    void ShowRateUsButton();

private:
    void RateUsCheck();

    int32_t sessionCount_ = 0;
    platform::ObjectRef rateUsPanel_;
    platform::ObjectRef popUpBackGround_;
    platform::ObjectRef rateUsFinalButton_;
};

}  // namespace pipit
