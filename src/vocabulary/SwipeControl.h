// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a quick sideways swipe of the first finger into the next card (finger moved left) or the
// previous one (moved right). It reads the touches itself, so the screen's shield does not stop it.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace pipit {

class SwipeControl : public platform::Component {
public:
    static constexpr const char* kClassName = "SwipeControl";
    static void bind(platform::ClassBinder<SwipeControl>& b);

    void update() override;
    // It follows a touch, and there is none.
    bool idle() const override;

private:
    void swipe();

    float maxTime_ = 0.5f;
    float minSwipeDist_ = 150;
    float starTime_ = 0;
    float endTime_ = 0;
    platform::Vec3 startPos_;
    platform::Vec3 endPos_;
    float swipeDistance_ = 0;
    float swipeTime_ = 0;
};

}  // namespace pipit
