// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ScrollView::bind(ClassBinder<ScrollView>& b) {
    b.field("viewport", &ScrollView::viewport_);
    b.field("content", &ScrollView::content_);
    b.field("horizontal", &ScrollView::horizontal_);
    b.field("vertical", &ScrollView::vertical_);
    b.field("inertia", &ScrollView::inertia_);
    b.field("decelerationRate", &ScrollView::decelerationRate_);
    b.field("wheelStep", &ScrollView::wheelStep_);
    b.state("dragging", &ScrollView::dragging_);
    b.state("velocity", &ScrollView::velocity_);
}

void ScrollView::validate(FieldReader& reader) {
    if (!viewport_) reader.fail("viewport: a scroll view needs a viewport object");
    if (!content_) reader.fail("content: a scroll view needs a content object");
    else if (!content_->get<RectTransform>()) reader.fail("content: '" + content_->name() + "' needs a RectTransform to move");
    if (decelerationRate_ < 0 || decelerationRate_ >= 1) reader.fail("decelerationRate must be within 0..1 (below 1)");
    if (!(wheelStep_ > 0)) reader.fail("wheelStep must be above 0");
}

bool ScrollView::scrolls() const {
    if (!content_ || !viewport_) return false;
    const Rect c = RectTransform::frameOf(*content_.get()).rect;
    const Rect v = RectTransform::frameOf(*viewport_.get()).rect;
    return (horizontal_ && c.width > v.width) || (vertical_ && c.height > v.height);
}

void ScrollView::start() {
    if (!content_ || !viewport_) return;
    // A row wider than the viewport opens at its left end, wherever its layout centred it: a row laid out to fit a
    // wider screen then reads from its first button.
    const Rect c = RectTransform::frameOf(*content_.get()).rect;
    const Rect v = RectTransform::frameOf(*viewport_.get()).rect;
    if (horizontal_ && c.width > v.width && c.x < v.x) moveContent({v.x - c.x, 0});
}

Vec2 ScrollView::contentCorner() const {
    const Rect r = RectTransform::frameOf(*content_.get()).rect;
    return {r.x, r.y};
}

Vec2 ScrollView::clampDelta(Vec2 delta) const {
    const Rect c = RectTransform::frameOf(*content_.get()).rect;
    const Rect v = RectTransform::frameOf(*viewport_.get()).rect;
    // Larger content must keep covering the viewport. Smaller content lying wholly inside it stays where its layout
    // put it (a centred row that fits does not move); one left partly outside, by a resize, returns to the left
    // and top edges.
    auto clampAxis = [](float d, float cMin, float cSize, float vMin, float vSize, bool pinLow) {
        if (cSize <= vSize) {
            if (cMin >= vMin && cMin + cSize <= vMin + vSize) return 0.0f;
            return pinLow ? vMin - cMin : (vMin + vSize) - (cMin + cSize);
        }
        return std::clamp(d, (vMin + vSize) - (cMin + cSize), vMin - cMin);
    };
    return {horizontal_ ? clampAxis(delta.x, c.x, c.width, v.x, v.width, true) : 0.0f,
            vertical_ ? clampAxis(delta.y, c.y, c.height, v.y, v.height, false) : 0.0f};
}

Vec2 ScrollView::moveContent(Vec2 screenDelta) {
    if (!content_ || !viewport_) return {};
    const Vec2 delta = clampDelta(screenDelta);
    if (delta.x == 0 && delta.y == 0) return delta;
    auto* box = content_->get<RectTransform>();
    // The box's offsets are in its parent's units: 30 pixels at 2 pixels per unit become 15.
    const Vec2 unit = content_->parent() ? RectTransform::frameOf(*content_->parent()).unit : Vec2{1, 1};
    box->translate({unit.x != 0 ? delta.x / unit.x : 0, unit.y != 0 ? delta.y / unit.y : 0});
    return delta;
}

Vec2 ScrollView::turnWheel(Vec2 steps) {
    if (!content_ || !viewport_) return {};
    stop();
    const Vec2 unit = RectTransform::frameOf(*viewport_.get()).unit;
    // Screen y grows upwards: a turn away from the user brings the content down, showing its top.
    const float sideways = -steps.x + (vertical_ ? 0 : steps.y);
    const float upwards = vertical_ ? -steps.y : 0;
    return moveContent({sideways * wheelStep_ * unit.x, upwards * wheelStep_ * unit.y});
}

void ScrollView::beginDrag() {
    if (!content_ || !viewport_) return;
    dragging_ = true;
    velocity_ = {};
    dragStart_ = lastCorner_ = contentCorner();
}

void ScrollView::dragTo(Vec2 travel) {
    if (!dragging_) return;
    // Aims from the start corner instead of adding up steps, so travel beyond an edge must be
    // undone before the content moves back.
    moveContent(dragStart_ + travel - contentCorner());
}

void ScrollView::update() {
    if (!content_ || !viewport_) return;
    const float dt = static_cast<float>(engine().clock().deltaTime());
    if (dt <= 0) return;
    if (dragging_) {
        // Smooth the drag's speed over a few frames, so the last jitter of the finger does not decide it.
        const Vec2 corner = contentCorner();
        const Vec2 measured = (corner - lastCorner_) * (1 / dt);
        // At 1/60 s a jump from rest to 600 gives about 100; from 0.1 s on the measurement is
        // taken whole. A pointer held still measures 0, so the speed fades before release.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
        lastCorner_ = corner;
        return;
    }
    if (!inertia_) {
        velocity_ = {};
        return;
    }
    if (velocity_.x == 0 && velocity_.y == 0) return;
    const Vec2 wanted = velocity_ * dt;
    const Vec2 moved = moveContent(wanted);
    // The power makes the slowdown independent of frame rate: at 0.135, two half-second steps keep
    // about 0.367 each, 0.135 together.
    const float keep = std::pow(decelerationRate_, dt);
    // An edge stops the glide on its axis.
    velocity_.x = moved.x == wanted.x ? velocity_.x * keep : 0;
    velocity_.y = moved.y == wanted.y ? velocity_.y * keep : 0;
    if (std::fabs(velocity_.x) < kRestSpeed) velocity_.x = 0;
    if (std::fabs(velocity_.y) < kRestSpeed) velocity_.y = 0;
}

}  // namespace platform
