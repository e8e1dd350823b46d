// SPDX-License-Identifier: GPL-3.0-or-later
// A moment as ticks of 100 ns since 0001-01-01 00:00:00 with its kind: a local wall-clock
// time, a UTC time, or unspecified (a value read back from a form this system never writes).
#pragma once

#include <cstdint>

#include "platform/store/CivilTime.h"

namespace platform {

enum class DateKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerHour = 3'600 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999, the last representable tick.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00, the origin of time_t and the system clock.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // Throws std::out_of_range unless 0 <= ticks <= MaxTicks.
    DateTime(int64_t ticks, DateKind kind);
    static DateTime local(const CivilTime& wallClock) { return {wallClock.toTicks(), DateKind::Local}; }

    int64_t ticks() const { return ticks_; }
    DateKind kind() const { return kind_; }
    CivilTime civil() const { return CivilTime::fromTicks(ticks_); }

    // Moves the wall clock by whole days (same clock time, whatever daylight saving does in
    // between). Throws std::out_of_range past the representable range.
    DateTime addDays(int days) const;

    bool operator==(const DateTime&) const = default;

private:
    int64_t ticks_;
    DateKind kind_;
};

}  // namespace platform
