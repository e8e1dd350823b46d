// SPDX-License-Identifier: GPL-3.0-or-later
// A scroll rect: a drag moves the content's layout box inside the viewport, which clips it; on
// release the content glides on and slows down (inertia). The content is clamped so it always
// covers the viewport on the axes that scroll (or keeps its left/top edge there when smaller).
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

private:
    Vec2 contentCorner() const;
    Vec2 clampDelta(Vec2 delta) const;

    ObjectRef viewport_;
    ObjectRef content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // speed kept after one second of gliding

    bool dragging_ = false;
    Vec2 dragStart_;     // content corner at the start of the drag
    Vec2 lastCorner_;    // content corner at the last update, to measure the drag's speed
    Vec2 velocity_;      // screen pixels per second
};

}  // namespace platform
