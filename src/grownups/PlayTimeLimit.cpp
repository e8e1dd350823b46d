// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/PlayTimeLimit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/PrefKeys.h"
#include "common/SceneNames.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

namespace {

// Counts play per day and brings on the break. awake() loads the stored days, start() sets Count()
// repeating, and Count() adds the time since its last call, saves it and, at the limit, hands over
// to BreakWhenQuiet(), which waits for speech to end before beginBreak() loads the scene. day_,
// used_ and days_ describe one day and must change together, as in rollDay(). The zero padding
// here makes text order equal date order, which the map's ordering depends on.
std::string dateText(const platform::CivilTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

}  // namespace

void PlayTimeLimit::bind(platform::ClassBinder<PlayTimeLimit>& b) {
    b.property("limitMinutes", platform::FieldKind::Int,
               [](const PlayTimeLimit& p) { return nlohmann::json(p.limitMinutes()); })
        .state("usedSeconds", &PlayTimeLimit::used_)
        .state("onBreak", &PlayTimeLimit::onBreak_)
        .state("today", &PlayTimeLimit::day_)
        .op("Count", &PlayTimeLimit::Count)
        .op("BreakWhenQuiet", &PlayTimeLimit::BreakWhenQuiet);
}

std::map<std::string, int32_t> PlayTimeLimit::parseDays(const std::string& text) {
    std::map<std::string, int32_t> days;
    size_t begin = 0;
    while (begin < text.size()) {
        // For the last item find() gives npos, which min() turns into the text's length; begin
        // then passes the end and the loop stops.
        const size_t end = std::min(text.find(',', begin), text.size());
        const std::string item = text.substr(begin, end - begin);
        begin = end + 1;
        const size_t equals = item.find('=');
        if (equals != 10) continue;  // "YYYY-MM-DD="
        int32_t seconds = 0;
        const char* first = item.data() + equals + 1;
        const char* last = item.data() + item.size();
        const auto [ptr, ec] = std::from_chars(first, last, seconds);
        // The number must fill the rest of the item: "73x" stops short of the end, "-5" is
        // negative and a value too big for 32 bits sets an error, so all three are skipped.
        if (ec != std::errc() || ptr != last || seconds < 0) continue;
        days[item.substr(0, equals)] = seconds;
    }
    return days;
}

std::string PlayTimeLimit::formatDays(const std::map<std::string, int32_t>& days, int kept) {
    std::string text;
    int n = 0;
    // Walks the map backwards for newest first; with two days and a kept of 1, only the later day
    // is written.
    for (auto it = days.rbegin(); it != days.rend() && n < kept; ++it, ++n)
        text += (text.empty() ? "" : ",") + it->first + "=" + std::to_string(it->second);
    return text;
}

int32_t PlayTimeLimit::limitMinutes() const {
    return std::max<int32_t>(0, engine().prefs().getInt(prefs::kPlayTimeLimitMinutes));
}

void PlayTimeLimit::setLimitMinutes(int32_t minutes) {
    engine().prefs().setInt(prefs::kPlayTimeLimitMinutes, std::max<int32_t>(0, minutes));
}

std::string PlayTimeLimit::dayNow() const { return dateText(engine().dates().now().civil()); }

void PlayTimeLimit::awake() {
    // A second copy leaves here without loading any counts.
    if (!instance_.claimOrDestroy(*this)) return;
    days_ = parseDays(engine().prefs().getString(prefs::kPlaySecondsByDay));
    day_ = dayNow();
    // Looked up with count() first, since indexing alone would add an empty entry for a day
    // without play.
    used_ = days_.count(day_) ? days_[day_] : 0;
}

void PlayTimeLimit::start() {
    lastCount_ = engine().clock().time();
    invokeRepeating("Count", kCountPeriod, kCountPeriod);
    // The break of an earlier launch today is still on.
    if (limitReached()) beginBreak();
}

void PlayTimeLimit::onDestroy() { instance_.release(*this); }

bool PlayTimeLimit::counting() const {
    const auto& scene = engine().activeSceneName();
    return !onBreak_ && scene != scenes::kGrownUps && scene != scenes::kBreak;
}

// A limit of 20 minutes is reached at 1200 seconds, and 0 never is. The lift is stored as a date,
// so it stops matching by itself when day_ changes.
bool PlayTimeLimit::limitReached() const {
    const int32_t limit = limitMinutes();
    return limit > 0 && used_ >= limit * 60 && engine().prefs().getString(prefs::kPlayBreakLifted) != day_;
}

void PlayTimeLimit::rollDay() {
    const std::string day = dayNow();
    if (day == day_) return;
    day_ = day;
    used_ = days_.count(day_) ? days_[day_] : 0;
    carry_ = 0;
    // If the day now current has itself used up its limit, the break stays on.
    if (!onBreak_ || limitReached()) return;
    // A new day: yesterday's break is over.
    onBreak_ = false;
    if (engine().activeSceneName() == scenes::kBreak) engine().loadScene(scenes::kMainMenu);
}

void PlayTimeLimit::Count() {
    const double now = engine().clock().time();
    const double elapsed = std::max(0.0, now - lastCount_);
    // Moved on even when play is not being counted, so time spent in the corner or on the break is
    // not added later.
    lastCount_ = now;
    // Done before the time is added, so a span that crosses midnight goes to the new day.
    rollDay();
    if (counting()) {
        carry_ += elapsed;
        // Only whole seconds are booked and the rest is carried: 0.4 left over plus 5.25 elapsed
        // is 5.65, so 5 are added and about 0.65 waits.
        const auto whole = static_cast<int32_t>(std::floor(carry_));
        if (whole > 0) {
            carry_ -= whole;
            used_ += whole;
            days_[day_] = used_;
            while (days_.size() > static_cast<size_t>(kDaysKept)) days_.erase(days_.begin());  // the oldest
            engine().prefs().setString(prefs::kPlaySecondsByDay, formatDays(days_, kDaysKept));
        }
    }
    // The parent in their corner is not interrupted; the break waits until they leave it.
    if (!onBreak_ && !breakDue_ && counting() && limitReached()) {
        // While speech holds the break back, this flag stops later counts from starting a second
        // chain of checks.
        breakDue_ = true;
        BreakWhenQuiet();
    }
}

void PlayTimeLimit::BreakWhenQuiet() {
    if (!breakDue_) return;
    // The sentence on the way is finished first.
    if (engine().audio().speaking()) {
        invoke("BreakWhenQuiet", kQuietCheckPeriod);
        return;
    }
    beginBreak();
}

void PlayTimeLimit::beginBreak() {
    breakDue_ = false;
    onBreak_ = true;
    engine().log().info("play-time limit reached: time for a break");
    engine().loadScene(scenes::kBreak);
}

void PlayTimeLimit::endBreak() {
    if (!onBreak_) return;
    engine().prefs().setString(prefs::kPlayBreakLifted, day_);
    onBreak_ = false;
    // Restarts the measure, so the time on the break screen since the last count is not taken as
    // play.
    lastCount_ = engine().clock().time();
    engine().loadScene(scenes::kMainMenu);
}

std::vector<int32_t> PlayTimeLimit::lastDays(int days) const {
    std::vector<int32_t> out;
    const auto now = engine().dates().now();
    // For 3 days, back runs 2, 1, 0: two days ago, yesterday, today. Days without an entry give 0,
    // so the result always has one value per day asked for.
    for (int back = days - 1; back >= 0; --back) {
        const std::string day = dateText(now.addDays(-back).civil());
        const auto it = days_.find(day);
        out.push_back(it == days_.end() ? 0 : it->second);
    }
    return out;
}

}  // namespace pipit
