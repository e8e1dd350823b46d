// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar dates to ticks and back, and the strict text form of a date and time.
#include "platform/store/CivilTime.h"

#include <gtest/gtest.h>

#include "platform/store/DateTime.h"

namespace platform {
namespace {

// Checks CivilTime in both directions against DateTime ticks, first at fixed moments, then for
// each day of the calendar, and last through its text form. Tick 0 is the start of year 1, and a
// CivilTime holds whole seconds without a zone.
TEST(CivilTimeTest, KnownMomentsHaveTheirTicks) {
    const std::pair<CivilTime, int64_t> known[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0}, DateTime::UnixEpochTicks},
        {{2025, 1, 1, 0, 0, 0}, 638'712'864'000'000'000},
        {{2024, 2, 29, 12, 0, 0}, 638'448'048'000'000'000},
        {{9999, 12, 31, 23, 59, 59}, DateTime::MaxTicks - (DateTime::TicksPerSecond - 1)},
    };
    for (const auto& [civil, ticks] : known) {
        EXPECT_EQ(civil.toTicks(), ticks) << civil.toString();
        EXPECT_EQ(CivilTime::fromTicks(ticks), civil) << ticks;
    }
    // MaxTicks lies one tick before year 10000, so the part below a second is dropped, not rounded
    // up. It is not in the table above because toTicks() cannot give that part back.
    EXPECT_EQ(CivilTime::fromTicks(DateTime::MaxTicks), (CivilTime{9999, 12, 31, 23, 59, 59}));
}

// Every day of years 1 to 9999, stepped with plain month lengths, is one day of ticks further.
TEST(CivilTimeTest, EveryDayOfTheCalendarIsOneDayAfterThePrevious) {
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CivilTime day{1, 1, 1, 0, 0, 0};
    for (int64_t index = 0; day.year <= 9999; ++index) {
        const int64_t ticks = index * DateTime::TicksPerDay;
        // FAIL returns from the test, so one wrong day is reported once and not again for each
        // later day.
        if (day.toTicks() != ticks || CivilTime::fromTicks(ticks) != day) {
            FAIL() << day.toString() << " is not day " << index << " (read back "
                   << CivilTime::fromTicks(ticks).toString() << ")";
        }
        // The length is taken before the day moves on: 28 February 2023 becomes 29, exceeds 28 and
        // turns into 1 March.
        const int length = day.month == 2 && leap(day.year) ? 29 : lengths[day.month - 1];
        if (++day.day > length) {
            day.day = 1;
            if (++day.month > 12) {
                day.month = 1;
                ++day.year;
            }
        }
    }
}

TEST(CivilTimeTest, ParsesOnlyARealDateAndTimeOfDay) {
    // This time is skipped by the clocks in Berlin, yet it parses, since no zone is involved.
    EXPECT_EQ(CivilTime::parse("2025-03-30T02:30:05"), (CivilTime{2025, 3, 30, 2, 30, 5}));
    EXPECT_EQ(CivilTime::parse("2024-02-29T23:59:59"), (CivilTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(CivilTime::parse("0001-01-01T00:00:00"), (CivilTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(CivilTime::parse("2025-01-01T00:00:00")->toString(), "2025-01-01T00:00:00");
    // Some of these have the right length and separators, such as the hour 0a and the year +025,
    // so each position must be checked for a digit.
    for (const char* bad : {"", "2025-01-01", "2025-01-01 00:00:00", "2025-01-01T00:00:00Z", " 2025-01-01T00:00:00",
                            "2025-1-01T00:00:00", "2025-02-29T00:00:00", "1900-02-29T00:00:00", "2025-04-31T00:00:00",
                            "2025-13-01T00:00:00", "2025-00-01T00:00:00", "0000-01-01T00:00:00",
                            "2025-01-01T24:00:00", "2025-01-01T00:60:00", "2025-01-01T00:00:60",
                            "2025-01-01T0a:00:00", "+025-01-01T00:00:00"})
        EXPECT_FALSE(CivilTime::parse(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace platform
