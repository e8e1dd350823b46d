// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/DrawingClasses.h"

#include "drawing/DrawManager.h"
#include "drawing/LineController.h"
#include "drawing/LineDrawer.h"

namespace pipit {

// Adds the three drawing component classes to the caller's registry by type, one call each, and
// keeps no state of its own.
void registerDrawingClasses(platform::ClassRegistry& registry) {
    registry.add<LineDrawer>();
    registry.add<LineController>();
    registry.add<DrawManager>();
}

}  // namespace pipit
