// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace platform {

// The count is computed from the recorded points, which are not bound as a field themselves.
void TrailRenderer::bind(ClassBinder<TrailRenderer>& b) {
    b.field("time", &TrailRenderer::time_)
        .field("startColor", &TrailRenderer::startColor_)
        .field("endColor", &TrailRenderer::endColor_)
        .field("width", &TrailRenderer::width_)
        .property("positionCount", FieldKind::Int,
                  [](const TrailRenderer& t) { return static_cast<int32_t>(t.points_.size()); });
}

// Drops the recording times, which only update() needs, and keeps the order, so startColor_ falls
// on the newest point.
std::vector<Vec3> TrailRenderer::positions() const {
    std::vector<Vec3> out;
    out.reserve(points_.size());
    for (const auto& p : points_) out.push_back(p.position);
    return out;
}

// New points go in front, so times fall towards the back and expiry need only look there. With
// time_ 5 and the clock at 12, points recorded before 7 go. An object at rest for longer loses
// even its newest point, and the next update records its place again.
void TrailRenderer::update() {
    const double now = engine().clock().time();
    const Vec3 here = object().worldPosition();
    // A resting object adds nothing, so its trail shrinks back to where it rests.
    if (points_.empty() || !(points_.front().position == here)) points_.push_front({here, now});
    while (!points_.empty() && points_.back().time < now - time_) points_.pop_back();
}

void TrailRenderer::draw(DrawList& list) const {
    const Camera* camera = Camera::findMain(engine());
    // A single point, as after the first update, makes no line.
    if (!camera || points_.size() < 2) return;
    list.add(camera->screenLine(positions(), width_, startColor_, endColor_));
}

}  // namespace platform
