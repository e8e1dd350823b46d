// SPDX-License-Identifier: GPL-3.0-or-later
// Where "now" comes from: the system clock, or a fixed local start time that moves on with the
// app's virtual clock, so that a run with a given start replays the same dates.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/store/CivilTime.h"
#include "platform/store/DateTime.h"
#include "platform/store/LocalTimeZone.h"

namespace platform {

class DateTimeSource {
public:
    static DateTimeSource systemClock();
    // The start is a wall-clock time in the local zone (resolved as LocalTimeZone::offsetAtLocal
    // does); it is held as a UTC moment, so elapsed time crossing a daylight-saving change moves
    // the wall clock by the change, as a real clock would.
    static DateTimeSource fixedStart(const CivilTime& localStart);

    // Seconds of virtual time since the start; ignored when on the system clock.
    void setElapsed(double seconds);

    // The current local time.
    DateTime now() const;
    const LocalTimeZone& zone() const { return zone_; }

private:
    explicit DateTimeSource(std::optional<int64_t> startUtcTicks) : startUtcTicks_(startUtcTicks) {}

    LocalTimeZone zone_;
    std::optional<int64_t> startUtcTicks_;  // empty on the system clock
    int64_t elapsedTicks_ = 0;
};

}  // namespace platform
