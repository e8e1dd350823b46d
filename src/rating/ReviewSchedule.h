// SPDX-License-Identifier: GPL-3.0-or-later
// When the main menu's rating panel may show: once the moment stored under "lastReviewTime" (the
// 64-bit date form, as decimal text) has passed. The panel's buttons push that moment ahead.
#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace pipit {

class ReviewSchedule {
public:
    static constexpr int kDaysAfterRequest = 3;
    static constexpr int kDaysAfterHide = 2;
    // A stored moment that cannot be read gets the grace of a first launch.
    static constexpr int kDaysAfterUnreadable = 2;

    // Stores now + days (local time) as the moment.
    static void postpone(platform::Engine& engine, int days);

    // The rating check of a menu scene's start. Outside "MainMenu" it leaves the panel alone; there
    // it hides the panel and, once the moment has passed (strictly), shows it again when a draw
    // from [0, 2) gives 0. A moment that is missing, not an integer or outside the date range
    // counts as not passed and is replaced by now + kDaysAfterUnreadable, with a warning.
    static void check(platform::Engine& engine, platform::SceneObject* ratePanel);
};

}  // namespace pipit
