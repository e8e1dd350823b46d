// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the preference store, one table for every subsystem, so that a new build reads the
// values an earlier one left behind.
#pragma once

#include <cstdint>

namespace pipit::prefs {

inline constexpr const char* kMusicPref = "MusicPref";  // 1 music on, 0 off
inline constexpr int32_t kMusicOn = 1;
inline constexpr const char* kWelcomeParents = "WelcomeParents";  // 1 once the welcome panel is dismissed
inline constexpr const char* kUserTier = "UserTier";              // present once first-run set-up is done
inline constexpr const char* kSessionCount = "SessionCount";
inline constexpr const char* kLastReviewTime = "lastReviewTime";  // decimal text of the 64-bit date form
inline constexpr const char* kLaunchCount = "LaunchCount";        // starts of the review requester
inline constexpr const char* kHasPlayerRatedUs = "HasPlayerRatedUs";  // 1 once sent to the store page
inline constexpr const char* kRateUsNotificationDay = "RateUsNotificationDay";  // + session number: 1 once given
// The glyphs traced to a star on the tracing screens, comma-separated in the order first earned
// ("A,b,C", "1,4,10"); the grown-ups' corner shows them.
inline constexpr const char* kTracedLetters = "TracedLetters";
inline constexpr const char* kTracedNumbers = "TracedNumbers";

}  // namespace pipit::prefs
