// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Plane.h"

#include <cmath>

namespace platform {

Vec3 Plane::normalized(Vec3 v) {
    const float length = v.length();
    return length > 0.00001f ? v * (1.0f / length) : Vec3{};
}

Plane Plane::through(Vec3 normal, Vec3 point) {
    Plane plane;
    plane.normal = normalized(normal);
    // Solves the plane equation for the given point: normal (0, 0, 2) through (0, 0, 5) becomes
    // (0, 0, 1) with distance -5.
    plane.distance = -plane.normal.dot(point);
    return plane;
}

bool Plane::raycast(const Ray& ray, float& enter) const {
    const float along = ray.direction.dot(normal);
    // Putting origin + t * direction into the plane equation gives t = toPlane / along. From the
    // world origin along +z to the plane z = 5, that is 5 / 1. The result is in multiples of the
    // direction's length.
    const float toPlane = -ray.origin.dot(normal) - distance;
    if (std::fabs(along) < 1e-6f) {
        enter = 0;
        return false;
    }
    enter = toPlane / along;
    return enter > 0;
}

}  // namespace platform
