// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {{"count", values.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}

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

void FrameStats::turn(const FrameTurn& turn) {
    const size_t n = turn.stepCpuMs.size();
    for (size_t i = 0; i < n; ++i) {
        const double step = turn.stepCpuMs[i];
        steps_.push_back(step);
        const bool last = i + 1 == n;
        if (!(turn.first && i == 0)) frames_.push_back(step + (last ? turn.drawCpuMs : 0));
        if (last && turn.drawn && !turn.first) drawnFrames_.push_back(step + turn.drawCpuMs);
    }
    if (n > 1) catchUp_ += static_cast<int>(n - 1);
    if (turn.switchedScene && !turn.first) switches_.push_back(turn.wallMs);
}

nlohmann::json FrameStats::report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double wall = monotonicSeconds() - firstFrameAt_;
    return {{"frames", static_cast<int64_t>(frames_.size()) + quiet_},
            {"quietFrames", quiet_},
            {"drawnFrames", drawnFrames_.size() + 1},
            {"catchUpFrames", catchUp_},
            {"firstFrameMs", firstFrameMs_},
            {"firstFrameMonotonicS", firstFrameAt_},
            {"frameCpuMs", summary(frames_)},
            {"stepCpuMs", summary(steps_)},
            {"drawnFrameCpuMs", summary(drawnFrames_)},
            {"sceneSwitchMs", summary(switches_)},
            {"wallS", wall},
            {"fps", wall > 0 ? static_cast<double>(static_cast<int64_t>(frames_.size()) + quiet_) / wall : 0},
            {"processCpuS", processCpuSeconds() - cpuAtFirstFrame_},
            {"peakRssMb", static_cast<double>(usage.ru_maxrss) / 1024.0}};
}

}  // namespace platform
