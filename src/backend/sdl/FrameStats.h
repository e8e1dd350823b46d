// Timings of a window run for --bench-frames: time to the first drawn frame, the main thread's CPU
// time per frame (engine step, draw list, painting and presenting; not the wait for the display),
// the frames that painted something and what they cost, how steadily frames kept their 60 a
// second, the process's CPU time (every thread) from the first frame on, the wall time of the
// frames that switched scenes, and the process's peak resident memory.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

class FrameStats {
public:
    // `monotonicSeconds`: when it was drawn on the system's monotonic clock, which other processes
    // share, so a bench driver can time the start from its own side.
    void firstFrame(double milliseconds, double monotonicSeconds);
    // A frame after the first: its CPU time, and its wall time, which counts for a scene switch
    // since the pictures are decoded on other threads; `drawn` false when it showed what the one
    // before did; `catchUp` when it ran late, behind the one before in the same turn of the loop.
    void frame(double cpuMilliseconds, double wallMilliseconds, bool switchedScene, bool drawn, bool catchUp);
    // Frames let pass without running: nothing could happen in them.
    void quiet(int64_t frames) { quiet_ += frames; }

    // {"frames" (after the first, run or let pass), "quietFrames" (let pass), "drawnFrames" (the
    //  first one included), "catchUpFrames", "firstFrameMs",
    //  "firstFrameMonotonicS", "frameCpuMs": {count, median, p95, max}, "drawnFrameCpuMs": {...},
    //  "sceneSwitchMs": {...}, "wallS", "fps", "processCpuS" (both from the first frame on), "peakRssMb"}
    nlohmann::json report() const;

private:
    double firstFrameMs_ = 0;
    double firstFrameAt_ = 0;
    double cpuAtFirstFrame_ = 0;
    std::vector<double> frames_;
    std::vector<double> drawnFrames_;
    std::vector<double> switches_;
    int catchUp_ = 0;
    int64_t quiet_ = 0;
};

}  // namespace platform
