// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/LineController.h"

#include "drawing/LineDrawer.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"

namespace pipit {

// Gives a new stroke its name and colour from the LineDrawer found by object name. LineDrawer
// raises its count before it makes the copy, so the first stroke reads 1 and becomes "Line1", the
// name Undo() later searches for.
void LineController::bind(platform::ClassBinder<LineController>& b) { b.state("newColor", &LineController::newColor_); }

void LineController::awake() {
    platform::SceneObject* holder = engine().find(LineDrawer::kObjectName);
    const LineDrawer* drawer = holder ? holder->get<LineDrawer>() : nullptr;
    if (!drawer) {
        engine().log().error("LineController on '" + object().path() + "': no object '" + LineDrawer::kObjectName +
                             "' with a LineDrawer, so the stroke keeps its template's name and colour");
        return;
    }
    object().setName(LineDrawer::strokeName(drawer->lineCount()));
    newColor_ = drawer->lineColor();
    // Both ends get the same colour; a stroke without a LineRenderer still takes its name.
    if (auto* line = object().get<platform::LineRenderer>()) {
        line->setStartColor(newColor_);
        line->setEndColor(newColor_);
    }
}

}  // namespace pipit
