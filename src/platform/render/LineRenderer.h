// SPDX-License-Identifier: GPL-3.0-or-later
// A line through world points, drawn through the main camera as one screen-space line with a
// colour fading from its first point to its last.
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"

namespace platform {

class LineRenderer : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "LineRenderer";
    static void bind(ClassBinder<LineRenderer>& b);

    const std::vector<Vec3>& positions() const { return positions_; }
    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void setPositionCount(int32_t count);
    // An index outside the current count logs an error and changes nothing.
    void setPosition(int32_t index, Vec3 position);

    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color color) { startColor_ = color; }
    void setEndColor(Color color) { endColor_ = color; }
    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }

    void draw(DrawList& list) const override;

private:
    std::vector<Vec3> positions_;
    Color startColor_;
    Color endColor_;
    float width_ = 0.1f;  // world units
};

}  // namespace platform
