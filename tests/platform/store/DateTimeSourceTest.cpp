// SPDX-License-Identifier: GPL-3.0-or-later
// Now from the system clock, or from a fixed local start moved on by virtual time.
#include "platform/store/DateTimeSource.h"

#include <gtest/gtest.h>

#include <chrono>

#include "DatePrinting.h"
#include "ScopedEnvironmentVariable.h"
#include "TimeZones.h"

namespace platform {
namespace {

using testing::ScopedEnvironmentVariable;
using testing::ticksAt;

// Each test builds a source, tells it how much virtual time has passed with setElapsed, and
// compares now() with expected ticks. The fixed start cases take their zone, start and result from
// a table, while the other two tests pin down the precision of the elapsed time and the behaviour
// of the system clock. All of them depend on TZ, which is process-wide state, so each sets it
// before it builds its source.
struct ElapsedCase {
    const char* what;
    const char* zone;
    const char* start;
    double elapsedSeconds;
    const char* now;
};

void PrintTo(const ElapsedCase& c, std::ostream* out) { *out << c.what; }

class DateTimeSourceFixedStartTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(DateTimeSourceFixedStartTest, MovesOnWithElapsedTimeLikeARealClock) {
    const ElapsedCase& c = GetParam();
    // This check comes before TZ is set, because the C library falls back to UTC for a zone it
    // can't find, and the case would then fail for the wrong reason.
    if (testing::zoneDataMissing(c.zone)) GTEST_SKIP() << "tzdata is not installed, no zone " << c.zone;
    const ScopedEnvironmentVariable tz("TZ", c.zone);
    auto source = DateTimeSource::fixedStart(CivilTime::parse(c.start).value());
    source.setElapsed(c.elapsedSeconds);
    EXPECT_EQ(source.now(), DateTime(ticksAt(c.now), DateKind::Local));
}

// An ambiguous or missing start is the hard part. On 2025-10-26 Berlin has 02:59 twice and the
// first, in summer time, is meant: 60 seconds later the clock shows 02:00 again, and 3660 seconds
// later 03:00. New York skips 02:30 on 2025-03-09, so that start reads as 03:30.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeSourceFixedStartTest,
    ::testing::Values(
        ElapsedCase{"AtStart", "Europe/Berlin", "2025-06-01T08:00:00", 0, "2025-06-01T08:00:00"},
        ElapsedCase{"TwoDaysLater", "Europe/Berlin", "2025-06-01T08:00:00", 2 * 86400, "2025-06-03T08:00:00"},
        ElapsedCase{"IntoSummerTime", "Europe/Berlin", "2025-03-30T01:59:00", 60, "2025-03-30T03:00:00"},
        ElapsedCase{"IntoSummerTimeRules", testing::CentralEuropeRules, "2025-03-30T01:59:00", 60,
                    "2025-03-30T03:00:00"},
        ElapsedCase{"BackIntoWinterTime", "Europe/Berlin", "2025-10-26T02:59:00", 60, "2025-10-26T02:00:00"},
        ElapsedCase{"PastTheRepeatedHour", "Europe/Berlin", "2025-10-26T02:59:00", 3660, "2025-10-26T03:00:00"},
        ElapsedCase{"StartInTheSpringGap", "America/New_York", "2025-03-09T02:30:00", 0, "2025-03-09T03:30:00"},
        ElapsedCase{"StartInTheSpringGapRules", testing::EasternUsRules, "2025-03-09T02:30:00", 0,
                    "2025-03-09T03:30:00"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DateTimeSourceTest, ElapsedTimeIsNotRoundedToSeconds) {
    const ScopedEnvironmentVariable tz("TZ", "UTC0");
    auto source = DateTimeSource::fixedStart({2025, 1, 1, 0, 0, 0});
    source.setElapsed(1.0 / 60);
    // A sixtieth of a second is 166,666.67 ticks, rounded to the nearest. The next call gives
    // start plus 5,000,000 exactly, so setElapsed replaces the elapsed time and doesn't add to it.
    EXPECT_EQ(source.now().ticks(), ticksAt("2025-01-01T00:00:00") + 166'667);
    source.setElapsed(0.5);
    EXPECT_EQ(source.now().ticks(), ticksAt("2025-01-01T00:00:00") + 5'000'000);
}

int64_t systemTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

TEST(DateTimeSourceTest, SystemClockGivesTheLocalTimeOfNow) {
    // Five hours ahead of UTC all year.
    const ScopedEnvironmentVariable tz("TZ", "<+05>-5");
    auto source = DateTimeSource::systemClock();
    source.setElapsed(3600);  // virtual time does not move a real clock
    // The two readings bracket now(), so the test needs no tolerance however slowly it runs.
    const int64_t before = systemTicks();
    const DateTime now = source.now();
    const int64_t after = systemTicks();
    EXPECT_EQ(now.kind(), DateKind::Local);
    EXPECT_GE(now.ticks(), before + 5 * DateTime::TicksPerHour);
    EXPECT_LE(now.ticks(), after + 5 * DateTime::TicksPerHour);
}

}  // namespace
}  // namespace platform
