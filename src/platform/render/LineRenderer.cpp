// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace platform {

// positionCount is bound as a property computed from the points, so it cannot disagree with them.
void LineRenderer::bind(ClassBinder<LineRenderer>& b) {
    b.field("positions", &LineRenderer::positions_)
        .field("startColor", &LineRenderer::startColor_)
        .field("endColor", &LineRenderer::endColor_)
        .field("width", &LineRenderer::width_)
        .property("positionCount", FieldKind::Int, [](const LineRenderer& l) { return l.positionCount(); });
}

// A negative count becomes 0, since casting it to size_t would ask for an enormous vector.
void LineRenderer::setPositionCount(int32_t count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::setPosition(int32_t index, Vec3 position) {
    // Tested while still signed, so a negative index is caught before the cast below.
    if (index < 0 || index >= positionCount()) {
        engine().log().error("LineRenderer on '" + object().path() + "': position " + std::to_string(index) +
                             " is outside the " + std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::draw(DrawList& list) const {
    const Camera* camera = Camera::findMain(engine());
    // Without a main camera there is no view to project through, and a line needs two points.
    if (!camera || positions_.size() < 2) return;
    // Projected anew at each draw, so the line follows the camera while the stored points stay in
    // world units.
    list.add(camera->screenLine(positions_, width_, startColor_, endColor_));
}

}  // namespace platform
