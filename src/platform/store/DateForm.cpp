// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding and decoding of the 64-bit date form.
#include "platform/store/DateForm.h"

#include <charconv>

namespace platform {
namespace {

constexpr uint64_t LocalBit = uint64_t{1} << 63;
constexpr uint64_t UtcBit = uint64_t{1} << 62;
constexpr uint64_t TicksMask = UtcBit - 1;
// Equals UtcBit as a signed number, for arithmetic on moments that may be negative.
constexpr int64_t TicksCeiling = int64_t{1} << 62;

int64_t asForm(uint64_t bits) { return static_cast<int64_t>(bits); }

}  // namespace

int64_t DateForm::encode(const DateTime& time, const LocalTimeZone& zone) {
    switch (time.kind()) {
        case DateKind::Local: {
            int64_t utc = time.ticks() - zone.offsetAtLocal(time.ticks());
            // In a zone one hour ahead, local 0001-01-01 00:00 is -36,000,000,000 ticks in UTC.
            // Adding 2^62 makes it positive and keeps it below the kind bits.
            if (utc < 0) utc += TicksCeiling;
            return asForm(static_cast<uint64_t>(utc) | LocalBit);
        }
        // MaxTicks is below 2^62, so the ticks cannot run into the kind bits.
        case DateKind::Utc: return asForm(static_cast<uint64_t>(time.ticks()) | UtcBit);
        case DateKind::Unspecified: break;
    }
    return time.ticks();
}

std::optional<DateTime> DateForm::decode(int64_t form, const LocalTimeZone& zone) {
    const auto bits = static_cast<uint64_t>(form);
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    if ((bits & LocalBit) == 0) {
        if (ticks > DateTime::MaxTicks) return std::nullopt;
        return DateTime(ticks, (bits & UtcBit) != 0 ? DateKind::Utc : DateKind::Unspecified);
    }
    int64_t offset;
    // This range lies well above MaxTicks, so a wrapped negative moment cannot be mistaken for an
    // ordinary date. It is tested first because the next branch would also match it.
    if (ticks > TicksCeiling - DateTime::TicksPerDay) {
        ticks -= TicksCeiling;
        offset = zone.offsetAtUtc(0);
    } else if (ticks > DateTime::MaxTicks) {
        offset = zone.offsetAtUtc(DateTime::MaxTicks);
    } else {
        offset = zone.offsetAtUtc(ticks);
    }
    ticks += offset;
    if (ticks < 0) ticks += DateTime::TicksPerDay;
    // Checked before construction, because the DateTime constructor throws for such ticks while
    // this method reports them as empty.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateKind::Local);
}

std::string DateForm::toText(int64_t form) { return std::to_string(form); }

std::optional<int64_t> DateForm::parseText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 with `stop`
    // short of the end and is refused. Overflow arrives as an error code.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace platform
