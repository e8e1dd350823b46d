// SPDX-License-Identifier: GPL-3.0-or-later
// Range checks for DateTime.
#include "platform/store/DateTime.h"

#include <stdexcept>
#include <string>

namespace platform {

DateTime::DateTime(int64_t ticks, DateKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("date ticks " + std::to_string(ticks) + " outside 0001-01-01 .. 9999-12-31");
}

DateTime DateTime::addDays(int days) const {
    // Checked before multiplying so that a huge count cannot overflow.
    constexpr int64_t maxDays = MaxTicks / TicksPerDay + 1;
    if (days > maxDays || days < -maxDays)
        throw std::out_of_range("cannot add " + std::to_string(days) + " days to a date");
    return {ticks_ + static_cast<int64_t>(days) * TicksPerDay, kind_};
}

}  // namespace platform
