// SPDX-License-Identifier: GPL-3.0-or-later
// A scroll rect: a drag moves the content's layout box inside the viewport, which clips it; on
// release the content glides on and slows down (inertia). The content is clamped so it always
// covers the viewport on the axes that scroll; smaller content stays still inside it. A row wider
// than the viewport opens at its left end.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace platform {

class ScrollView final : public Component {
public:
    static constexpr const char* kClassName = "ScrollView";
    static void bind(ClassBinder<ScrollView>& b);

    // A press must move this far (canvas units) before it becomes a drag; until then it may be a tap.
    static constexpr float kDragThreshold = 10;
    // Below this speed (screen pixels per second) a gliding content stops.
    static constexpr float kRestSpeed = 1;

    void validate(FieldReader& reader) override;
    void start() override;
    void update() override;
    // At rest: not dragged, not gliding.
    bool idle() const override { return !dragging_ && velocity_.x == 0 && velocity_.y == 0; }

    SceneObject* viewport() const { return viewport_.get(); }
    SceneObject* content() const { return content_.get(); }
    bool dragging() const { return dragging_; }
    // Whether a drag could move the content now: it is larger than the viewport on an axis that scrolls.
    bool scrolls() const;
    Vec2 velocity() const { return velocity_; }

    // Pointer handling, driven by the UI system. dragTo gets the pointer's travel since the press.
    void stop() { velocity_ = {}; }
    void beginDrag();
    void dragTo(Vec2 travel);
    void endDrag() { dragging_ = false; }

    // Moves the content by a screen delta on the axes that scroll, clamped; returns the move made.
    Vec2 moveContent(Vec2 screenDelta);
    // Turns the mouse wheel over the view (steps: x to the right, y away from the user): a step
    // moves the content by wheelStep canvas units, stopping any glide. Away from the user shows what
    // lies above; a row that only scrolls sideways takes the wheel's turn as a sideways one, away
    // from the user going back. Returns the move made (screen pixels).
    Vec2 turnWheel(Vec2 steps);
    bool vertical() const { return vertical_; }

private:
    Vec2 contentCorner() const;
    Vec2 clampDelta(Vec2 delta) const;

    ObjectRef viewport_;
    ObjectRef content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // speed kept after one second of gliding
    float wheelStep_ = 120;            // canvas units a wheel step moves the content

    bool dragging_ = false;
    Vec2 dragStart_;     // content corner at the start of the drag
    Vec2 lastCorner_;    // content corner at the last update, to measure the drag's speed
    Vec2 velocity_;      // screen pixels per second
};

}  // namespace platform
