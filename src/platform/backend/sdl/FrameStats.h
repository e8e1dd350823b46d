// Timings of a window run for --bench-frames: time to the first drawn frame, the main thread's CPU
// time per frame (engine step, draw list, painting and presenting; not the wait for the display),
// the same for the frames that switched scenes, and the process's peak resident memory.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

class FrameStats {
public:
    void firstFrame(double milliseconds) { firstFrameMs_ = milliseconds; }
    // A frame after the first; `drawn` false when it showed what the one before did.
    void frame(double milliseconds, bool switchedScene, bool drawn);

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
