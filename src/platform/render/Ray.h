// SPDX-License-Identifier: GPL-3.0-or-later
// A half-line from an origin along a direction, as cast from the camera through a screen point.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
