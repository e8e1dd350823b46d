// SPDX-License-Identifier: GPL-3.0-or-later
// The play-time limit and the count of play behind it, on one object that survives scene loads.
// Play is counted on the app's own clock (virtual in a headless run), so a hidden or suspended
// app counts nothing, nor do the grown-ups' corner and the break. Seconds played per day are
// written every few seconds, one whole text each time, so a kill loses at most those seconds.
// When the day's limit ("PlayTimeLimitMinutes") is reached, the sentence being said ends, then
// the break scene loads; it comes back at every launch that day until a grown-up ends it, and is
// gone the next day.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class PlayTimeLimit : public platform::Component {
public:
    static constexpr const char* kClassName = "PlayTimeLimit";
    static void bind(platform::ClassBinder<PlayTimeLimit>& b);

    // How often play is counted and written: a kill loses at most this much.
    static constexpr double kCountPeriod = 5;
    // How often, once the limit is reached, it looks whether the sentence has ended.
    static constexpr double kQuietCheckPeriod = 0.25;
    // The days of play kept, today's included.
    static constexpr int kDaysKept = 14;
    // The limits a grown-up can choose, in minutes a day; 0 is none.
    static constexpr std::array<int32_t, 5> kChoices{0, 10, 20, 30, 45};

    static PlayTimeLimit* Instance() { return instance_.get(); }

    int32_t limitMinutes() const;
    void setLimitMinutes(int32_t minutes);
    int32_t usedSeconds() const { return used_; }
    bool onBreak() const { return onBreak_; }
    // The day play is counted on now, "YYYY-MM-DD" (local).
    const std::string& today() const { return day_; }
    // Seconds played on each of the last `days` days, the oldest first and today last.
    std::vector<int32_t> lastDays(int days) const;
    // A grown-up passed the check on the break screen: play goes on today, from the main menu.
    void endBreak();

    // Timed calls.
    void Count();
    void BreakWhenQuiet();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // "2025-03-10=734,2025-03-09=1800": seconds by day, newest first; anything unreadable is skipped.
    static std::map<std::string, int32_t> parseDays(const std::string& text);
    static std::string formatDays(const std::map<std::string, int32_t>& days, int kept);

private:
    std::string dayNow() const;
    bool counting() const;
    bool limitReached() const;
    void rollDay();
    void beginBreak();

    std::string day_;
    int32_t used_ = 0;
    bool onBreak_ = false;
    bool breakDue_ = false;
    double lastCount_ = 0;
    double carry_ = 0;  // the part of a second counted but not yet written
    std::map<std::string, int32_t> days_;
    static inline Registration<PlayTimeLimit> instance_;
};

}  // namespace pipit
