// SPDX-License-Identifier: GPL-3.0-or-later
// The two sources of now.
#include "platform/store/DateTimeSource.h"

#include <chrono>
#include <cmath>

namespace platform {

// Answers now() either from the system clock or from a start moment plus elapsed ticks, and an
// empty start selects the clock. Both paths count UTC ticks and turn local only at the end.
DateTimeSource DateTimeSource::systemClock() { return DateTimeSource(std::nullopt); }

DateTimeSource DateTimeSource::fixedStart(const CivilTime& localStart) {
    const LocalTimeZone zone;
    return DateTimeSource(zone.toUtc(localStart.toTicks()));
}

void DateTimeSource::setElapsed(double seconds) {
    // Replaces the earlier elapsed time, rounded to the nearest tick.
    elapsedTicks_ = std::llround(seconds * static_cast<double>(DateTime::TicksPerSecond));
}

DateTime DateTimeSource::now() const {
    int64_t utc;
    if (startUtcTicks_) {
        utc = *startUtcTicks_ + elapsedTicks_;
    } else {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // A tick is 100 ns, hence nanoseconds divided by 100.
        utc = DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    }
    return {zone_.toLocal(utc), DateKind::Local};
}

}  // namespace platform
