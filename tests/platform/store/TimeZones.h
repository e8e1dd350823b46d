// SPDX-License-Identifier: GPL-3.0-or-later
// Time zones for the date tests: rules written out in TZ syntax, which need no zone database,
// beside named zones, which need tzdata and are skipped without it.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/store/CivilTime.h"

namespace platform::testing {

// Berlin's and New York's current rules. Unlike the named zones, they hold all the way back to
// year 1 instead of starting from local mean time.
inline constexpr const char* CentralEuropeRules = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* EasternUsRules = "EST5EDT,M3.2.0,M11.1.0";

// A named zone ("Europe/Berlin") has no digits; rules always carry an offset.
inline bool zoneDataMissing(const std::string& zone) {
    const bool named = std::none_of(zone.begin(), zone.end(), [](unsigned char c) { return std::isdigit(c); });
    return named && !std::filesystem::exists("/usr/share/zoneinfo/" + zone);
}

// Ticks of a wall-clock time written "YYYY-MM-DDTHH:MM:SS".
inline int64_t ticksAt(const char* text) { return CivilTime::parse(text).value().toTicks(); }

}  // namespace platform::testing
