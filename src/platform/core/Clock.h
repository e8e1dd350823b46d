// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock. The frame loop owns it; timed calls move it to their own due time while they run.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    double time() const { return time_; }
    double deltaTime() const { return delta_; }
    int64_t frame() const { return frame_; }

    void beginFrame(int64_t frame, double time, double delta) {
        frame_ = frame;
        time_ = time;
        delta_ = delta;
    }
    void setTime(double time) { time_ = time; }

private:
    double time_ = 0;
    double delta_ = 0;
    int64_t frame_ = 0;
};

}  // namespace platform
