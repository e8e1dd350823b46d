// SPDX-License-Identifier: GPL-3.0-or-later
// Offsets from localtime_r; the wall-clock direction tests the offsets on either side of the time.
#include "platform/store/LocalTimeZone.h"

#include <ctime>

#include "platform/store/DateTime.h"

namespace platform {
namespace {

// Asks the C library for the offset at a UTC moment and derives the wall-clock direction from that
// by probing. The division rounds down, so that one tick before 1970 falls in second -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

LocalTimeZone::LocalTimeZone() { ::tzset(); }

int64_t LocalTimeZone::offsetAtUtc(int64_t utcTicks) const {
    const auto seconds =
        static_cast<time_t>(floorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

int64_t LocalTimeZone::offsetAtLocal(int64_t localTicks) const {
    const int64_t before = offsetAtUtc(localTicks - DateTime::TicksPerDay);
    const int64_t after = offsetAtUtc(localTicks + DateTime::TicksPerDay);
    if (before == after) return before;
    // An offset fits if it is in force at the moment it yields. Berlin's autumn 02:30 fits both
    // (+2 and +1), its spring 02:30 neither; both cases take the earlier offset.
    const bool fitsBefore = offsetAtUtc(localTicks - before) == before;
    const bool fitsAfter = offsetAtUtc(localTicks - after) == after;
    return fitsAfter && !fitsBefore ? after : before;
}

}  // namespace platform
