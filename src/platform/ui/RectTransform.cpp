// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Turns anchors, offsets, pivot, scale and rotation into an object's place on screen. Each frame
// is built on the parent's, so frameOf and computeFrame call each other up the tree until a canvas
// or a root object ends the climb. During a draw pass frameOf keeps the finished frames per
// thread, which holds good only while no box changes within the pass.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::bind(ClassBinder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin_);
    b.field("anchorMax", &RectTransform::anchorMax_);
    b.field("offsetMin", &RectTransform::offsetMin_);
    b.field("offsetMax", &RectTransform::offsetMax_);
    b.field("pivot", &RectTransform::pivot_);
}

void RectTransform::validate(FieldReader& reader) {
    auto inside = [](Vec2 v) { return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; };
    if (!inside(anchorMin_) || !inside(anchorMax_)) reader.fail("anchors must lie within 0..1");
    if (anchorMin_.x > anchorMax_.x || anchorMin_.y > anchorMax_.y) reader.fail("anchorMin must not exceed anchorMax");
}

// Turns the point back about the centre and tests the upright rect. For a 100 by 20 frame centred
// on 0,0 and turned by 90 degrees, the point (0, 40) becomes (40, 0) and lies inside.
bool RectTransform::Frame::contains(Vec2 screenPoint) const {
    const Vec2 c = rect.center();
    return rect.contains(c + rotate(screenPoint - c, -rotation));
}

RectTransform::Frame RectTransform::frameOf(const SceneObject& object) {
    // Within a draw pass every object's frame is worked out once, not again for each descendant.
    const uint64_t pass = object.engine().drawPass();
    // Pass 0 stands for no draw pass: boxes may change between two calls, so nothing is
    // remembered.
    if (pass == 0) return computeFrame(object);
    thread_local uint64_t memoPass = 0;
    thread_local std::unordered_map<const SceneObject*, Frame> memo;
    // Frames of an earlier pass may be out of date, and their keys are bare addresses, so they go
    // before the first lookup.
    if (memoPass != pass) {
        memo.clear();
        memoPass = pass;
    }
    if (auto it = memo.find(&object); it != memo.end()) return it->second;
    const Frame frame = computeFrame(object);
    memo.emplace(&object, frame);
    return frame;
}

RectTransform::Frame RectTransform::computeFrame(const SceneObject& object) {
    if (const auto* canvas = object.get<Canvas>()) {
        const float s = canvas->scaleFactor();
        return {canvas->screenRect(), 0, {s, s}};
    }
    Frame parent;
    if (object.parent()) {
        parent = frameOf(*object.parent());
    } else {
        const Screen& screen = object.engine().screen();
        parent.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    // Stands in for a missing RectTransform; its default anchors and zero offsets fill the parent.
    static const RectTransform kStretch;
    const RectTransform& box = object.get<RectTransform>() ? *object.get<RectTransform>() : kStretch;

    // Lay out in the parent's unrotated rect; the position adds to the offsets (animations move it).
    const Rect& p = parent.rect;
    const Vec2 origin{p.x, p.y}, size{p.width, p.height};
    // The position is in canvas units, like the offsets, so it is scaled by the parent's unit.
    const Vec2 shift = times({object.position().x, object.position().y}, parent.unit);
    const Vec2 min = origin + times(box.anchorMin_, size) + times(box.offsetMin_, parent.unit) + shift;
    const Vec2 max = origin + times(box.anchorMax_, size) + times(box.offsetMax_, parent.unit) + shift;
    const Vec2 pivot = min + times(box.pivot_, max - min);

    // Scale and turn about the pivot, then turn with the parent about its centre.
    const Vec2 scale{object.scale().x, object.scale().y};
    const Vec2 scaledSize = times(max - min, scale);
    // A box from 100 to 200 with its pivot at 0 and a scale of 2 gets the centre 100 + 0 + 100 =
    // 200, so it spans 100 to 300. scaledSize keeps its sign here, so a negative scale mirrors the
    // box across the pivot.
    Vec2 centre = pivot + times(min - pivot, scale) + scaledSize * 0.5f;
    centre = pivot + rotate(centre - pivot, object.rotation().z);
    centre = p.center() + rotate(centre - p.center(), parent.rotation);

    // A mirrored box still needs a positive width and height, or contains and the drawing would
    // get an inverted rect.
    const Vec2 extent{std::fabs(scaledSize.x), std::fabs(scaledSize.y)};
    Frame frame;
    frame.rect = {centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
    frame.rotation = parent.rotation + object.rotation().z;
    // Passes this object's scale on to the offsets and positions of its children.
    frame.unit = times(parent.unit, scale);
    return frame;
}

}  // namespace platform
