// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary/SwipeControl.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "vocabulary/ObjectSelector.h"

namespace pipit {

// Measures the first touch from its start to its end and turns it into a card move. update()
// stores the time and place of both moments, and swipe() reads the direction from those same
// stored points, so it must run after they are set.
void SwipeControl::bind(platform::ClassBinder<SwipeControl>& b) {
    b.field("maxTime", &SwipeControl::maxTime_)
        .field("minSwipeDist", &SwipeControl::minSwipeDist_)
        .state("starTime", &SwipeControl::starTime_)
        .state("endTime", &SwipeControl::endTime_)
        .state("startPos", &SwipeControl::startPos_)
        .state("endPos", &SwipeControl::endPos_)
        .state("swipeDistance", &SwipeControl::swipeDistance_)
        .state("swipeTime", &SwipeControl::swipeTime_);
}

bool SwipeControl::idle() const { return engine().input().touchCount() == 0; }

void SwipeControl::update() {
    const platform::Touch* touch = engine().input().touch(0);
    if (!touch) return;
    const auto now = static_cast<float>(engine().clock().time());
    const platform::Vec3 at{touch->position.x, touch->position.y, 0};
    if (touch->phase == platform::TouchPhase::Began) {
        starTime_ = now;
        startPos_ = at;
    } else if (touch->phase == platform::TouchPhase::Ended) {
        endTime_ = now;
        endPos_ = at;
        swipeDistance_ = (endPos_ - startPos_).length();
        swipeTime_ = endTime_ - starTime_;
        // Both limits are strict, and the distance counts in any direction. With the defaults, 200
        // units in 0.3 s is a swipe; exactly 150 units, or exactly 0.5 s, is not.
        if (swipeTime_ < maxTime_ && swipeDistance_ > minSwipeDist_) swipe();
    }
}

void SwipeControl::swipe() {
    // Only the sign of the sideways part picks the direction; a mostly vertical swipe still counts.
    const float dx = endPos_.x - startPos_.x;
    // A purely vertical swipe has no sign to pick a direction from.
    if (dx == 0) return;
    platform::SceneObject* holder = engine().find("ObjectSelector");
    // Looked up at each swipe; without a selector the swipe does nothing.
    auto* selector = holder ? holder->get<ObjectSelector>() : nullptr;
    if (!selector) return;
    if (dx > 0)
        selector->SelectPreviousObject();
    else
        selector->SelectNextObject();
}

}  // namespace pipit
