// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer and touch input for one frame. The backend feeds the pointer's state before each frame;
// the primary pointer is both mouse button 0 and the first touch, as on a phone.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

class Input {
public:
    // Feeds this frame's primary pointer (held or not, screen pixels, origin bottom-left) and derives
    // the edges and the first touch from the previous frame.
    void feedPointer(bool held, Vec2 position);
    // Replaces the touches the pointer made with real ones (for multi-touch screens).
    void feedTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // This frame's mouse-wheel turn in steps (x to the right, y away from the user); fed every
    // frame, zero when the wheel did not turn.
    void feedWheel(Vec2 steps) { wheel_ = steps; }

    bool pointerPressed() const { return held_ && !wasHeld_; }
    bool pointerReleased() const { return !held_ && wasHeld_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    Vec2 wheel() const { return wheel_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const {
        return index >= 0 && index < touchCount() ? &touches_[static_cast<size_t>(index)] : nullptr;
    }

private:
    bool held_ = false;
    bool wasHeld_ = false;
    Vec2 position_;
    Vec2 lastPosition_;
    Vec2 wheel_;
    std::vector<Touch> touches_;
};

}  // namespace platform
