// SPDX-License-Identifier: GPL-3.0-or-later
// The 64-bit date form: writing local times in several zones and across daylight-saving
// changes, each reading rule, adding days, and the decimal text.
#include "platform/store/DateForm.h"

#include <gtest/gtest.h>

#include <climits>

#include "DatePrinting.h"
#include "ScopedEnvironmentVariable.h"
#include "TimeZones.h"

namespace platform {
namespace {

using testing::CentralEuropeRules;
using testing::EasternUsRules;
using testing::ScopedEnvironmentVariable;
using testing::ticksAt;

// Checks DateForm, which packs a DateTime and its kind into one int64. Unspecified times are
// stored as their plain ticks, UTC times with 2^62 added, and local times as UTC ticks with bit 63
// set, so only local times depend on the zone. The parameterized tests set TZ first, then build a
// LocalTimeZone and pass it to encode() or decode(). Expected values come from ticksAt() and tick
// arithmetic or are written out as decimal text.
constexpr int64_t H = DateTime::TicksPerHour;
constexpr int64_t D = DateTime::TicksPerDay;
constexpr int64_t M = DateTime::MaxTicks;
// Has two uses: it is added to the ticks of a UTC time, and it is the amount by which a local
// time's negative UTC ticks are wrapped.
constexpr int64_t Ceiling = int64_t{1} << 62;

// Bit 63 set over the given ticks.
constexpr int64_t localForm(int64_t ticks) { return INT64_MIN + ticks; }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on.
#define SKIP_WITHOUT_ZONE_DATA(zone) \
    if (testing::zoneDataMissing(zone)) GTEST_SKIP() << "tzdata is not installed, no zone " << (zone)

// Writing a local time and reading it back in the same zone.
struct WriteCase {
    const char* what;
    const char* zone;
    const char* local;
    // The stored form in decimal, as toText() must write it.
    const char* text;
};

// GoogleTest finds this overload through the namespace of the parameter type and uses it when it
// prints a parameter, so it has to stay beside the struct.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.what; }

class DateFormWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DateFormWriteTest, StoresTheUtcMomentAndReadsBackTheLocalTime) {
    const WriteCase& c = GetParam();
    SKIP_WITHOUT_ZONE_DATA(c.zone);
    // TZ selects the zone under test, so it must be set before the LocalTimeZone is built.
    const ScopedEnvironmentVariable tz("TZ", c.zone);
    const LocalTimeZone zone;
    const DateTime local(ticksAt(c.local), DateKind::Local);
    EXPECT_EQ(DateForm::toText(DateForm::encode(local, zone)), c.text);
    // Reading starts from the expected text and not from what encode() returned, so a fault in
    // writing cannot cancel out one in reading.
    const auto form = DateForm::parseText(c.text);
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(DateForm::decode(*form, zone), local);
}

// Midnight UTC on 1 January 2025: INT64_MIN + 638712864000000000. Five rows share it because their
// local times all name this one moment.
constexpr const char* NewYear2025Utc = "-8584659172854775808";

// In the wrapping row, local tick 0 at +1 h is UTC tick -36000000000. Adding 2^62 and then
// INT64_MIN gives -4611686054427387904. The row behind UTC has positive UTC ticks, 5 h, and needs
// no wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormWriteTest,
    ::testing::Values(WriteCase{"Utc", "UTC0", "2025-01-01T00:00:00", NewYear2025Utc},
                      WriteCase{"BerlinRules", CentralEuropeRules, "2025-01-01T01:00:00", NewYear2025Utc},
                      WriteCase{"Berlin", "Europe/Berlin", "2025-01-01T01:00:00", NewYear2025Utc},
                      WriteCase{"NewYorkRules", EasternUsRules, "2024-12-31T19:00:00", NewYear2025Utc},
                      WriteCase{"NewYork", "America/New_York", "2024-12-31T19:00:00", NewYear2025Utc},
                      // Year 1 ahead of UTC is before tick 0 in UTC: wrapped by 2^62.
                      WriteCase{"FirstDayAheadOfUtcWraps", CentralEuropeRules, "0001-01-01T00:00:00",
                                "-4611686054427387904"},
                      WriteCase{"FirstDayBehindUtc", EasternUsRules, "0001-01-01T00:00:00", "-9223371856854775808"}),
    [](const auto& info) { return std::string(info.param.what); });

// Local times around the daylight-saving changes of 2025.
struct DaylightCase {
    // Owns its text, unlike the other case structs, because inBothZones() builds some names by
    // joining strings and a plain pointer would dangle.
    std::string what;
    const char* zone;
    const char* local;
    const char* utc;
    // Differs from local only for times inside the spring gap, which no clock shows.
    const char* readBack;
};

void PrintTo(const DaylightCase& c, std::ostream* out) { *out << c.what; }

class DateFormDaylightSavingTest : public ::testing::TestWithParam<DaylightCase> {};

// In the gap the offset from before the change applies: Berlin 02:30 on 30 March is taken at +1 h
// as 01:30 UTC, which reads back at +2 h as 03:30. In the autumn overlap the first pass is chosen,
// so 02:30 on 26 October is taken at +2 h and stored as 00:30 UTC.
TEST_P(DateFormDaylightSavingTest, UsesTheOffsetInForceAtTheLocalTime) {
    const DaylightCase& c = GetParam();
    SKIP_WITHOUT_ZONE_DATA(c.zone);
    const ScopedEnvironmentVariable tz("TZ", c.zone);
    const LocalTimeZone zone;
    const DateTime local(ticksAt(c.local), DateKind::Local);
    EXPECT_EQ(zone.toUtc(local.ticks()), ticksAt(c.utc));
    const int64_t form = DateForm::encode(local, zone);
    EXPECT_EQ(form, localForm(ticksAt(c.utc)));
    EXPECT_EQ(DateForm::decode(form, zone), DateTime(ticksAt(c.readBack), DateKind::Local));
}

// A DaylightCase without its zone, which inBothZones() fills in.
struct DaylightRow {
    const char* what;
    const char* local;
    const char* utc;
    const char* readBack;
};

// Each row in the named zone and in its written-out rules.
std::vector<DaylightCase> inBothZones(const char* named, const char* rules, const std::vector<DaylightRow>& rows) {
    std::vector<DaylightCase> cases;
    for (const auto& row : rows) {
        cases.push_back({row.what, named, row.local, row.utc, row.readBack});
        // The suffix keeps the generated test names unique, which GoogleTest requires within a
        // suite.
        cases.push_back({std::string(row.what) + "Rules", rules, row.local, row.utc, row.readBack});
    }
    return cases;
}

// Twelve rows, seven for Berlin and five for New York, become 24 cases.
std::vector<DaylightCase> daylightCases() {
    auto cases = inBothZones(
        "Europe/Berlin", CentralEuropeRules,
        {{"BerlinWinter", "2025-01-15T12:00:00", "2025-01-15T11:00:00", "2025-01-15T12:00:00"},
         {"BerlinSummer", "2025-07-01T12:00:00", "2025-07-01T10:00:00", "2025-07-01T12:00:00"},
         {"BerlinBeforeSpringChange", "2025-03-30T01:59:59", "2025-03-30T00:59:59", "2025-03-30T01:59:59"},
         {"BerlinSpringGap", "2025-03-30T02:30:00", "2025-03-30T01:30:00", "2025-03-30T03:30:00"},
         {"BerlinAfterSpringChange", "2025-03-30T03:00:00", "2025-03-30T01:00:00", "2025-03-30T03:00:00"},
         {"BerlinAutumnOverlap", "2025-10-26T02:30:00", "2025-10-26T00:30:00", "2025-10-26T02:30:00"},
         {"BerlinAfterAutumnOverlap", "2025-10-26T03:00:00", "2025-10-26T02:00:00", "2025-10-26T03:00:00"}});
    const auto newYork = inBothZones(
        "America/New_York", EasternUsRules,
        {{"NewYorkWinter", "2025-01-15T12:00:00", "2025-01-15T17:00:00", "2025-01-15T12:00:00"},
         {"NewYorkSpringGap", "2025-03-09T02:30:00", "2025-03-09T07:30:00", "2025-03-09T03:30:00"},
         {"NewYorkAfterSpringChange", "2025-03-09T03:00:00", "2025-03-09T07:00:00", "2025-03-09T03:00:00"},
         {"NewYorkAutumnOverlap", "2025-11-02T01:30:00", "2025-11-02T05:30:00", "2025-11-02T01:30:00"},
         {"NewYorkAfterAutumnOverlap", "2025-11-02T02:00:00", "2025-11-02T07:00:00", "2025-11-02T02:00:00"}});
    cases.insert(cases.end(), newYork.begin(), newYork.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFormDaylightSavingTest, ::testing::ValuesIn(daylightCases()),
                         [](const auto& info) { return std::string(info.param.what); });

// One row per reading rule; the written-out rules keep one offset from year 1 to 9999
// (+1 h or -5 h in January), the named zones start from local mean time.
struct ReadCase {
    const char* what;
    const char* zone;
    // Given as a raw number, so that forms at and beyond the limits can be read without going
    // through encode().
    int64_t form;
    std::optional<DateTime> expected;  // empty: the form is rejected
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class DateFormReadTest : public ::testing::TestWithParam<ReadCase> {};

// A local form is read from its low 62 bits. Values above 2^62 - 1 day count as wrapped negative
// ticks. The zone's offset is then added; a result below 0 gains one day, and one above MaxTicks
// is rejected.
TEST_P(DateFormReadTest, FollowsTheReadingRule) {
    const ReadCase& c = GetParam();
    SKIP_WITHOUT_ZONE_DATA(c.zone);
    const ScopedEnvironmentVariable tz("TZ", c.zone);
    EXPECT_EQ(DateForm::decode(c.form, LocalTimeZone()), c.expected);
}

// Takes wall-clock ticks, so the expected values in the table already include the offset.
DateTime local(int64_t ticks) { return {ticks, DateKind::Local}; }

// Used both as a UTC moment inside localForm() and as plain ticks in the raw rows.
constexpr int64_t NewYear2025 = 638'712'864'000'000'000;
// Berlin's local mean time before 1893: +0:53:28.
constexpr int64_t BerlinMeanTimeOffset = 3'208 * DateTime::TicksPerSecond;

// The wrap threshold itself is excluded: 2^62 - 1 day is read as a huge positive tick count and
// rejected, while one tick more means -1 day + 1 tick. At +1 h that is still negative, and the
// added day gives 1 h + 1 tick. Past year 9999 the sign of the offset decides: MaxTicks + 1 fits
// again at -5 h but not at +1 h.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormReadTest,
    ::testing::Values(
        ReadCase{"WinterMoment", CentralEuropeRules, localForm(NewYear2025), local(NewYear2025 + H)},
        ReadCase{"SummerMoment", CentralEuropeRules, localForm(ticksAt("2025-07-01T00:00:00")),
                 local(ticksAt("2025-07-01T02:00:00"))},
        ReadCase{"SecondPassOfAutumnHour", CentralEuropeRules, localForm(ticksAt("2025-10-26T01:30:00")),
                 local(ticksAt("2025-10-26T02:30:00"))},
        ReadCase{"Bit62IgnoredWhenLocal", CentralEuropeRules, localForm(Ceiling + NewYear2025),
                 local(NewYear2025 + H)},
        ReadCase{"WrappedTakesEarliestOffset", CentralEuropeRules, localForm(Ceiling - H), local(0)},
        ReadCase{"WrappedStillNegativeGainsADay", EasternUsRules, localForm(Ceiling - H), local(D - 6 * H)},
        ReadCase{"JustAboveWrapThreshold", CentralEuropeRules, localForm(Ceiling - D + 1), local(H + 1)},
        ReadCase{"AtWrapThresholdIsNotWrapped", CentralEuropeRules, localForm(Ceiling - D), std::nullopt},
        ReadCase{"PastYear9999TakesLatestOffset", EasternUsRules, localForm(M + 1), local(M + 1 - 5 * H)},
        ReadCase{"PastYear9999AheadOfUtcIsRejected", CentralEuropeRules, localForm(M + 1), std::nullopt},
        ReadCase{"LastTickBehindUtc", EasternUsRules, localForm(M), local(M - 5 * H)},
        ReadCase{"LastTickAheadOfUtcIsRejected", CentralEuropeRules, localForm(M), std::nullopt},
        ReadCase{"FirstTickBehindUtcGainsADay", EasternUsRules, localForm(0), local(D - 5 * H)},
        ReadCase{"FirstTickAheadOfUtc", CentralEuropeRules, localForm(0), local(H)},
        ReadCase{"EarliestOffsetOfNamedZone", "Europe/Berlin", localForm(Ceiling - H),
                 local(D - H + BerlinMeanTimeOffset)},
        ReadCase{"LatestOffsetOfNamedZone", "America/New_York", localForm(M + 1), local(M + 1 - 5 * H)},
        ReadCase{"RawUnspecified", CentralEuropeRules, NewYear2025, DateTime(NewYear2025, DateKind::Unspecified)},
        ReadCase{"RawUtc", CentralEuropeRules, Ceiling + NewYear2025, DateTime(NewYear2025, DateKind::Utc)},
        ReadCase{"RawZero", CentralEuropeRules, 0, DateTime(0, DateKind::Unspecified)},
        ReadCase{"RawPastYear9999IsRejected", CentralEuropeRules, Ceiling + M + 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DateFormTest, UtcAndUnspecifiedTimesKeepTheirKindAndTicks) {
    // Built without setting TZ, so it is whatever zone the machine uses; the expected forms do not
    // depend on it.
    const LocalTimeZone zone;
    for (const DateTime time : {DateTime(NewYear2025, DateKind::Utc), DateTime(M, DateKind::Utc),
                                DateTime(NewYear2025, DateKind::Unspecified), DateTime(0, DateKind::Unspecified)}) {
        const int64_t form = DateForm::encode(time, zone);
        EXPECT_EQ(form, time.ticks() + (time.kind() == DateKind::Utc ? Ceiling : 0));
        EXPECT_EQ(DateForm::decode(form, zone), time);
    }
}

// Days move the wall clock; the stored UTC moments are as many hours apart as the change makes.
struct AddDaysCase {
    const char* what;
    const char* zone;
    const char* start;
    int days;
    const char* end;
    // Signed like days: two days forward over the Berlin spring change give 48 - 1 = 47, and the
    // same two days backwards give -47.
    int hoursApart;
};

void PrintTo(const AddDaysCase& c, std::ostream* out) { *out << c.what; }

class DateFormAddDaysTest : public ::testing::TestWithParam<AddDaysCase> {};

TEST_P(DateFormAddDaysTest, KeepsTheClockTimeAcrossADaylightSavingChange) {
    const AddDaysCase& c = GetParam();
    SKIP_WITHOUT_ZONE_DATA(c.zone);
    const ScopedEnvironmentVariable tz("TZ", c.zone);
    const LocalTimeZone zone;
    const DateTime start(ticksAt(c.start), DateKind::Local);
    // addDays() gets no zone, so it moves the wall clock by whole days; the change of offset shows
    // only when both ends are encoded.
    const DateTime end = start.addDays(c.days);
    EXPECT_EQ(end, DateTime(ticksAt(c.end), DateKind::Local));
    // Both forms carry the same bit 63, which cancels in the subtraction and leaves the distance
    // between the two UTC moments.
    EXPECT_EQ(DateForm::encode(end, zone) - DateForm::encode(start, zone), c.hoursApart * H);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormAddDaysTest,
    ::testing::Values(
        AddDaysCase{"BerlinSpring", "Europe/Berlin", "2025-03-29T12:00:00", 2, "2025-03-31T12:00:00", 47},
        AddDaysCase{"BerlinSpringRules", CentralEuropeRules, "2025-03-29T12:00:00", 2, "2025-03-31T12:00:00", 47},
        AddDaysCase{"BerlinAutumn", "Europe/Berlin", "2025-10-25T12:00:00", 3, "2025-10-28T12:00:00", 73},
        AddDaysCase{"BerlinBackwards", CentralEuropeRules, "2025-03-31T12:00:00", -2, "2025-03-29T12:00:00", -47},
        AddDaysCase{"NewYorkSpring", "America/New_York", "2025-03-08T12:00:00", 1, "2025-03-09T12:00:00", 23},
        AddDaysCase{"NewYorkAutumnRules", EasternUsRules, "2025-11-01T12:00:00", 2, "2025-11-03T12:00:00", 49},
        AddDaysCase{"AcrossTheYearEnd", "UTC0", "2024-12-31T23:00:00", 2, "2025-01-02T23:00:00", 48}),
    [](const auto& info) { return std::string(info.param.what); });

// Valid ticks run from 0 to MaxTicks, so a single day beyond either end must throw. With INT_MAX
// or INT_MIN days, the product with TicksPerDay does not fit in 64 bits, so the range has to be
// guarded before such a product can overflow.
TEST(DateFormTest, AddingDaysPastTheRepresentableRangeThrows) {
    EXPECT_THROW(DateTime(M, DateKind::Local).addDays(1), std::out_of_range);
    EXPECT_THROW(DateTime(0, DateKind::Local).addDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(0, DateKind::Local).addDays(INT_MAX), std::out_of_range);
    EXPECT_THROW(DateTime(M, DateKind::Local).addDays(INT_MIN), std::out_of_range);
}

struct TextCase {
    const char* text;
    // Empty when the text must be rejected.
    std::optional<int64_t> value;
};

// Prints the text quoted and escaped, so that a tab, an outer space or an empty text can be seen
// in a failure message.
void PrintTo(const TextCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.text)); }

class DateFormTextTest : public ::testing::TestWithParam<TextCase> {};

// Leading zeros and a minus before zero are accepted. Spaces, a plus sign, separators and other
// notations are not, and a number one beyond either int64 limit is rejected rather than clamped.
TEST_P(DateFormTextTest, ParsesOnlyPlainDecimal) { EXPECT_EQ(DateForm::parseText(GetParam().text), GetParam().value); }

// Test names may hold only letters, digits and underscores and must be unique, so the text cannot
// serve as the name unchanged. Spelling out each sign in place keeps " 1" and "1 " apart as Space1
// and 1Space.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormTextTest,
    ::testing::Values(TextCase{"-8584659172854775808", -8'584'659'172'854'775'807 - 1}, TextCase{"0", 0},
                      TextCase{"-0", 0}, TextCase{"007", 7}, TextCase{"9223372036854775807", INT64_MAX},
                      TextCase{"-9223372036854775808", INT64_MIN}, TextCase{"", std::nullopt},
                      TextCase{" 1", std::nullopt}, TextCase{"1 ", std::nullopt}, TextCase{"\t1", std::nullopt},
                      TextCase{"+1", std::nullopt}, TextCase{"1.0", std::nullopt}, TextCase{"abc", std::nullopt},
                      TextCase{"-", std::nullopt}, TextCase{"--1", std::nullopt}, TextCase{"0x10", std::nullopt},
                      TextCase{"1e3", std::nullopt}, TextCase{"1,000", std::nullopt},
                      TextCase{"9223372036854775808", std::nullopt}, TextCase{"-9223372036854775809", std::nullopt},
                      TextCase{"99999999999999999999", std::nullopt}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        // The text spelt out: "-0" -> "Minus0", " 1" -> "Space1", "" -> "Empty".
        std::string name;
        for (const char c : std::string(info.param.text)) {
            switch (c) {
                case '-': name += "Minus"; break;
                case '+': name += "Plus"; break;
                case ' ': name += "Space"; break;
                case '\t': name += "Tab"; break;
                case '.': name += "Point"; break;
                case ',': name += "Comma"; break;
                default: name += c;
            }
        }
        // GoogleTest does not accept an empty name, so the empty text needs a word of its own.
        return name.empty() ? std::string("Empty") : name;
    });

TEST(DateFormTest, TextIsPlainDecimalThatParsesBack) {
    for (const int64_t value : {int64_t{0}, int64_t{-1}, int64_t{42}, INT64_MIN, INT64_MAX}) {
        const std::string text = DateForm::toText(value);
        // Rules out a plus sign, digit grouping and blanks; that the minus stands in front is
        // shown by parsing the text back.
        EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
        EXPECT_EQ(DateForm::parseText(text), value) << text;
    }
    // INT64_MIN has no positive counterpart in 64 bits, so writing it by negating first and
    // printing the digits would overflow.
    EXPECT_EQ(DateForm::toText(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace platform
