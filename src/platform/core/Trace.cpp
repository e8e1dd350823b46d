#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace platform {

double Trace::roundTime(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

void Trace::emit(const char* kind, nlohmann::json fields) {
    if (sinks_.empty()) return;
    nlohmann::json event = nlohmann::json::object();
    event["t"] = roundTime(clock_.time());
    event["ev"] = kind;
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    for (auto& sink : sinks_) sink(event);
}

}  // namespace platform
