/*
 * Gathers timings frame by frame and turns them into a JSON report. firstFrame() sets the wall and
 * CPU marks that report() subtracts, so it has to come before the report. frame() and quiet() only
 * add to lists and counters; sorting is left to the report, which works on copies.
 */
#include "backend/sdl/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

// Takes a copy, so sorting leaves the recorded order alone. The rank is cut down to a whole index:
// of 10 values the median is index 4 (4.5 cut) and p95 index 8 (8.55 cut). No values give a JSON
// null.
nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {{"count", values.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}

// User and system time added together.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

void FrameStats::firstFrame(double milliseconds, double monotonicSeconds) {
    firstFrameMs_ = milliseconds;
    firstFrameAt_ = monotonicSeconds;
    cpuAtFirstFrame_ = processCpuSeconds();
}

void FrameStats::frame(double cpuMilliseconds, double wallMilliseconds, bool switchedScene, bool drawn, bool catchUp) {
    frames_.push_back(cpuMilliseconds);
    if (drawn) drawnFrames_.push_back(cpuMilliseconds);
    if (switchedScene) switches_.push_back(wallMilliseconds);
    catchUp_ += catchUp ? 1 : 0;
}

nlohmann::json FrameStats::report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Correct only if firstFrame() was given a time from this same monotonic clock. With 118
    // frames run and 2 let pass in 2 s, fps is 120 / 2 = 60.
    const double wall = monotonicSeconds() - firstFrameAt_;
    return {{"frames", static_cast<int64_t>(frames_.size()) + quiet_},
            {"quietFrames", quiet_},
            {"drawnFrames", drawnFrames_.size() + 1},
            {"catchUpFrames", catchUp_},
            {"firstFrameMs", firstFrameMs_},
            {"firstFrameMonotonicS", firstFrameAt_},
            {"frameCpuMs", summary(frames_)},
            {"drawnFrameCpuMs", summary(drawnFrames_)},
            {"sceneSwitchMs", summary(switches_)},
            {"wallS", wall},
            {"fps", wall > 0 ? static_cast<double>(static_cast<int64_t>(frames_.size()) + quiet_) / wall : 0},
            {"processCpuS", processCpuSeconds() - cpuAtFirstFrame_},
            {"peakRssMb", static_cast<double>(usage.ru_maxrss) / 1024.0}};
}

}  // namespace platform
