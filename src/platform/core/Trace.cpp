// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace platform {

// Rounds to whole milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Trace::roundTime(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

std::vector<nlohmann::json> Trace::ofKind(const std::vector<nlohmann::json>& events, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

void Trace::emit(const char* kind, nlohmann::json fields) {
    // Leaves before the clock is read or an event is built.
    if (sinks_.empty()) return;
    nlohmann::json event = nlohmann::json::object();
    event["t"] = roundTime(clock_.time());
    event["ev"] = kind;
    // Merged last, so a field named "t" or "ev" replaces the value set above.
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    for (auto& sink : sinks_) sink(event);
}

}  // namespace platform
