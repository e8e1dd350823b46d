/*
 * Collects frame timings in memory and sums them up as JSON, with the process's peak memory read
 * when the report is made.
 */
#include "platform/backend/sdl/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>

namespace platform {

namespace {

nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    // The position is rounded down to a real sample, with no interpolation: of 10 values the
    // median is index 4 (from 4.5) and p95 is index 8 (from 8.55).
    auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {{"count", values.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}

}  // namespace

void FrameStats::frame(double cpuMilliseconds, double wallMilliseconds, bool switchedScene, bool drawn) {
    frames_.push_back(cpuMilliseconds);
    drawn_ += drawn ? 1 : 0;
    // Wall times are kept only for scene switches.
    if (switchedScene) switches_.push_back(wallMilliseconds);
}

nlohmann::json FrameStats::report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {{"frames", frames_.size()},
            {"drawnFrames", drawn_},
            {"firstFrameMs", firstFrameMs_},
            {"frameCpuMs", summary(frames_)},
            {"sceneSwitchMs", summary(switches_)},
            {"peakRssMb", static_cast<double>(usage.ru_maxrss) / 1024.0}};
}

}  // namespace platform
