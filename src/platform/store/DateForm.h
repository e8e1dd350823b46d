// SPDX-License-Identifier: GPL-3.0-or-later
// The 64-bit date form of stored moments and its decimal text. Bits 63-62 hold the kind
// (10 local, 01 UTC, 00 unspecified); bits 61-0 hold ticks. A local time is stored as its UTC
// moment, so it reads back in whatever zone is then in force.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/DateTime.h"
#include "platform/store/LocalTimeZone.h"

namespace platform {

class DateForm {
public:
    // A local time L becomes U = L - offset at L (wrapped by 2^62 when negative) with bit 63 set;
    // a UTC or unspecified time keeps its ticks under its kind bits.
    static int64_t encode(const DateTime& time, const LocalTimeZone& zone);

    // With bit 63 set (bit 62 ignored): a local time. Ticks within a day of 2^62 are a wrapped
    // negative moment and take the zone's offset at 0001-01-01; ticks past 9999 take its offset
    // at the end of 9999; others the offset at that UTC moment. A negative local result gains a
    // day. Empty when the local result is still outside 0001-01-01 .. 9999-12-31.
    // With bit 63 clear: the raw kind and ticks, empty when the ticks are out of range.
    static std::optional<DateTime> decode(int64_t form, const LocalTimeZone& zone);

    // Plain decimal: an optional leading '-' and digits.
    static std::string toText(int64_t form);
    // Exactly what toText writes (leading zeros allowed); empty for anything else: no spaces,
    // no '+', no fraction, nothing outside the int64 range.
    static std::optional<int64_t> parseText(std::string_view text);
};

}  // namespace platform
