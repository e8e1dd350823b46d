// Timings of a window run for --bench-frames: time to the first drawn frame, the main thread's CPU
// time per frame (engine step, draw list, painting and presenting; not the wait for the display),
// the wall time of the frames that switched scenes, and the process's peak resident memory.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

class FrameStats {
public:
    void firstFrame(double milliseconds) { firstFrameMs_ = milliseconds; }
    // A frame after the first: its CPU time, and its wall time, which counts for a scene switch
    // since the pictures are decoded on other threads; `drawn` false when it showed what the one
    // before did.
    void frame(double cpuMilliseconds, double wallMilliseconds, bool switchedScene, bool drawn);

    // {"frames", "drawnFrames" (the first one included), "firstFrameMs",
    //  "frameCpuMs": {count, median, p95, max}, "sceneSwitchMs": {...}, "peakRssMb"}
    nlohmann::json report() const;

private:
    double firstFrameMs_ = 0;
    std::vector<double> frames_;
    std::vector<double> switches_;
    int drawn_ = 1;
};

}  // namespace platform
