// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal text of a stored moment, and its 64 bits read in a few time zones: text that is not
// exactly a 64-bit integer is refused, and every form decodes to a valid date or to nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "FuzzCheck.h"
#include "platform/store/DateForm.h"

namespace {

using platform::DateForm;
using platform::DateKind;
using platform::DateTime;
using platform::LocalTimeZone;

// Rules that need no zone database: UTC, Berlin's, the far ends of the offsets, a half-hour one.
constexpr const char* kZones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "<+14>-14", "<-12>12", "<+0530>-5:30"};

void checkForm(int64_t form, const LocalTimeZone& zone) {
    const auto decoded = DateForm::decode(form, zone);
    if (!decoded) return;
    FUZZ_CHECK(decoded->ticks() >= 0 && decoded->ticks() <= DateTime::MaxTicks);
    const bool localBit = (static_cast<uint64_t>(form) >> 63) != 0;
    FUZZ_CHECK((decoded->kind() == DateKind::Local) == localBit);
    // A decoded date encodes again and that form decodes too.
    const int64_t again = DateForm::encode(*decoded, zone);
    FUZZ_CHECK(DateForm::decode(again, zone).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = DateForm::parseText(text);
    if (parsed) {
        FUZZ_CHECK(DateForm::parseText(DateForm::toText(*parsed)) == parsed);
        FUZZ_CHECK(text.find_first_not_of("-0123456789") == std::string::npos);
    }
    int64_t raw = 0;
    if (size >= sizeof raw) std::memcpy(&raw, data, sizeof raw);
    const int64_t zoneIndex = size > 0 ? data[size - 1] % (sizeof kZones / sizeof kZones[0]) : 0;
    ::setenv("TZ", kZones[zoneIndex], 1);
    const LocalTimeZone zone;
    if (parsed) checkForm(*parsed, zone);
    checkForm(raw, zone);
    return 0;
}
