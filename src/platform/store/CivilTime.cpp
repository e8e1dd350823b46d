// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic for CivilTime: day counts by the civil-from-days method on 400-year eras.
#include "platform/store/CivilTime.h"

#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t SecondsPerDay = 86'400;
// Days from 0000-03-01 to 0001-01-01, so that day 0 is 0001-01-01.
constexpr int64_t DaysBeforeYearOne = 306;

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool isValid(const CivilTime& t) {
    // The order matters: && stops at a bad month before daysInMonth could read outside its table.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Years counted from March so that the leap day ends the year.
int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as the last months of the previous year, so a date in January of
    // year 1 has y = 0.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = y / 400;  // y >= 0 for years 1..9999
    const int64_t yearOfEra = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 0001-01-01 the era is 0 and the day of the era 306,
    // which gives day 0.
    return era * 146097 + dayOfEra - DaysBeforeYearOne;
}

void civilFromDays(int64_t days, CivilTime& t) {
    const int64_t z = days + DaysBeforeYearOne;
    const int64_t era = z / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula above. Day 306 of the March-based year gives index 10, which is
    // January, and day 1 of it.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    t.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    t.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February move back to the following calendar year, undoing the shift in
    // daysFromCivil.
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
}

// Does not check the length; the caller must ensure that at + count lies within the text.
bool readDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<CivilTime> CivilTime::parse(std::string_view text) {
    // The length is tested first, which keeps the fixed positions here and in readDigits inside
    // the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    CivilTime t;
    // isValid runs last, once the six fields are filled, and turns away well-formed but unreal
    // dates such as 2023-02-29.
    if (!readDigits(text, 0, 4, t.year) || !readDigits(text, 5, 2, t.month) || !readDigits(text, 8, 2, t.day) ||
        !readDigits(text, 11, 2, t.hour) || !readDigits(text, 14, 2, t.minute) ||
        !readDigits(text, 17, 2, t.second) || !isValid(t))
        return std::nullopt;
    return t;
}

// Needs ticks of zero or more: the divisions round toward zero, so a negative count would give
// negative clock fields.
CivilTime CivilTime::fromTicks(int64_t ticks) {
    const int64_t seconds = ticks / TicksPerSecond;
    const int64_t secondOfDay = seconds % SecondsPerDay;
    CivilTime t;
    civilFromDays(seconds / SecondsPerDay, t);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

int64_t CivilTime::toTicks() const {
    // toString accepts fields that are out of range, so it can be used for this message.
    if (!isValid(*this)) throw std::out_of_range("not a calendar date and time: " + toString());
    const int64_t seconds = daysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
    return seconds * TicksPerSecond;
}

std::string CivilTime::toString() const {
    // A valid time takes 19 characters. The widths are minimums, so invalid fields may take more,
    // and snprintf cuts the text at the buffer's size.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

}  // namespace platform
