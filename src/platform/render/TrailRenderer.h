// SPDX-License-Identifier: GPL-3.0-or-later
// A trail behind a moving object: its world position is recorded every frame it moves, points
// older than `time` seconds fall away, and the rest is drawn as one line from the newest point
// (startColor) to the oldest (endColor) through the main camera.
#pragma once

#include <deque>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"

namespace platform {

class TrailRenderer : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "TrailRenderer";
    static void bind(ClassBinder<TrailRenderer>& b);

    // World points, newest first.
    std::vector<Vec3> positions() const;
    float time() const { return time_; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color color) { startColor_ = color; }
    void setEndColor(Color color) { endColor_ = color; }
    float width() const { return width_; }

    void update() override;
    void draw(DrawList& list) const override;

private:
    struct Point {
        Vec3 position;
        double time = 0;
    };

    float time_ = 5;
    Color startColor_;
    Color endColor_;
    float width_ = 0.1f;  // world units
    std::deque<Point> points_;  // newest first
};

}  // namespace platform
