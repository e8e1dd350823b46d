// SPDX-License-Identifier: GPL-3.0-or-later
// The process's local time zone (the TZ variable, else the system's zone), read through the C
// library: UTC offsets in ticks, daylight saving included, both ways between UTC and wall clock.
#pragma once

#include <cstdint>

namespace platform {

class LocalTimeZone {
public:
    // Re-reads TZ, so a zone made after setenv("TZ", ...) uses the new zone.
    LocalTimeZone();

    // Offset (local minus UTC) in force at a UTC moment.
    int64_t offsetAtUtc(int64_t utcTicks) const;

    // Offset in force at a local wall-clock time. A time that occurs twice (the hour the clocks
    // go back) takes its first occurrence; a time that never occurs (the hour skipped when the
    // clocks go forward) takes the offset in force before the change, so it lands as far past
    // the change as it is past the skipped start (Berlin 02:30 on the spring day is 03:30 CEST).
    // Assumes at most one offset change within a day of the time, true of every real zone.
    int64_t offsetAtLocal(int64_t localTicks) const;

    int64_t toLocal(int64_t utcTicks) const { return utcTicks + offsetAtUtc(utcTicks); }
    int64_t toUtc(int64_t localTicks) const { return localTicks - offsetAtLocal(localTicks); }
};

}  // namespace platform
