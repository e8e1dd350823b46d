// SPDX-License-Identifier: GPL-3.0-or-later
// A calendar date and wall-clock time on the proleptic Gregorian calendar, years 1 to 9999,
// and its conversion to and from ticks of 100 ns counted from 0001-01-01 00:00:00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Strictly "YYYY-MM-DDTHH:MM:SS" with a real date and a time of day; empty otherwise.
    static std::optional<CivilTime> parse(std::string_view text);
    // Whole seconds of a tick count in 0 .. DateTime::MaxTicks; the fraction of a second is dropped.
    static CivilTime fromTicks(int64_t ticks);

    // Throws std::out_of_range when a field is outside its calendar range.
    int64_t toTicks() const;
    std::string toString() const;

    bool operator==(const CivilTime&) const = default;
};

}  // namespace platform
