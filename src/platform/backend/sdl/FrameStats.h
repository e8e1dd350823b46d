// Timings of a window run for --bench-frames: time to the first drawn frame, CPU time per frame
// (engine step, draw list and painting; not the wait for the display), time of the frames that
// switched scenes, and the process's peak resident memory.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

class FrameStats {
public:
    void firstFrame(double milliseconds) { firstFrameMs_ = milliseconds; }
    void frame(double milliseconds, bool switchedScene);

    // {"frames", "firstFrameMs", "frameCpuMs": {median, p95, max}, "sceneSwitchMs": {...},
    //  "peakRssMb"}
    nlohmann::json report() const;

private:
    double firstFrameMs_ = 0;
    std::vector<double> frames_;
    std::vector<double> switches_;
};

}  // namespace platform
