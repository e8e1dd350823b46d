// SPDX-License-Identifier: GPL-3.0-or-later
// What the app shows and says, as events; the harness writes them as JSON lines and tests read them.
// Emitting costs nothing unless a sink is attached.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class Clock;

class Trace {
public:
    using Sink = std::function<void(const nlohmann::json&)>;

    explicit Trace(const Clock& clock) : clock_(clock) {}

    bool enabled() const { return !sinks_.empty(); }
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    // fields are merged after "t" and "ev".
    void emit(const char* kind, nlohmann::json fields = nlohmann::json::object());

    // Seconds rounded to 3 decimals, as every event's "t".
    static double roundTime(double seconds);
    // The events of one kind ("sound", "tap", ...) among recorded ones, in order.
    static std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& events, const std::string& kind);

private:
    const Clock& clock_;
    std::vector<Sink> sinks_;
};

}  // namespace platform
