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
// What the child has met, kept as they play (docs/content-format.md, "Progress and play time"):
// comma-separated texts in the order first met.
inline constexpr const char* kHeardLetters = "HeardLetters";    // capitals: "A,C"
inline constexpr const char* kRightLetters = "RightLetters";    // capitals answered right in the quiz
inline constexpr const char* kTracedLetters = "TracedLetters";  // glyphs traced to a star: "A,b,C"
inline constexpr const char* kHeardNumbers = "HeardNumbers";    // "1,4,10"
inline constexpr const char* kRightNumbers = "RightNumbers";    // found in the balloon quiz and game
inline constexpr const char* kTracedNumbers = "TracedNumbers";  // traced to a star: "1,4,10"
inline constexpr const char* kOpenedTopics = "OpenedTopics";    // topic scene names: "Fruits,Pets"
inline constexpr const char* kSeenCardsPrefix = "SeenCards.";   // + topic scene: its cards' indices seen, "0,1,4"

// Play time and the grown-ups' settings.
inline constexpr const char* kPlaySecondsByDay = "PlaySecondsByDay";  // "2025-03-10=734,2025-03-09=1800", newest first
inline constexpr const char* kPlayTimeLimitMinutes = "PlayTimeLimitMinutes";  // 0 or missing: no limit
inline constexpr const char* kPlayBreakLifted = "PlayBreakLifted";  // the day ("2025-03-10") a grown-up ended the break
inline constexpr const char* kMusicVolume = "MusicVolume";  // 1 quiet, 2 medium, 3 (or missing) full
inline constexpr const char* kVoiceVolume = "VoiceVolume";  // the same steps for speech
inline constexpr const char* kFullScreen = "FullScreen";    // 1: the window opens full screen

}  // namespace pipit::prefs
