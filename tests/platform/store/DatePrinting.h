// SPDX-License-Identifier: GPL-3.0-or-later
// Readable test messages for dates: the wall clock and the kind instead of raw bytes.
#pragma once

#include <ostream>

#include "platform/store/DateTime.h"

namespace platform {

inline void PrintTo(const DateTime& time, std::ostream* out) {
    static constexpr const char* kinds[] = {"unspecified", "utc", "local"};
    *out << time.civil().toString() << " +" << time.ticks() % DateTime::TicksPerSecond << " ticks ("
         << kinds[static_cast<int>(time.kind())] << ")";
}

}  // namespace platform
