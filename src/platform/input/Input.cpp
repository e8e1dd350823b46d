// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/Input.h"

namespace platform {

void Input::feedPointer(bool held, Vec2 position) {
    // Last frame's state is saved before it is overwritten, because pointerPressed() and
    // pointerReleased() compare the two.
    wasHeld_ = held_;
    lastPosition_ = position_;
    held_ = held;
    position_ = position;
    touches_.clear();
    if (held && !wasHeld_) {
        touches_.push_back({0, TouchPhase::Began, position});
    } else if (held) {
        touches_.push_back({0, position == lastPosition_ ? TouchPhase::Stationary : TouchPhase::Moved, position});
    } else if (wasHeld_) {
        // Lasts one frame: the next feed with the pointer still up leaves no touches.
        touches_.push_back({0, TouchPhase::Ended, position});
    }
}

}  // namespace platform
