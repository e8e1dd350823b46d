// SPDX-License-Identifier: GPL-3.0-or-later
// An infinite plane: the points p with dot(normal, p) + distance = 0. A record, so a component can
// keep one as a field the harness can read.
#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/render/Ray.h"

namespace platform {

struct Plane {
    static constexpr const char* kRecordName = "Plane";
    static void describe(RecordBinder<Plane>& b) { b.field("normal", &Plane::normal).field("distance", &Plane::distance); }

    Vec3 normal;
    float distance = 0;

    // The plane through `point` facing along `normal`, normalised.
    static Plane through(Vec3 normal, Vec3 point);
    // Unit length, or zero for a direction of length 0.00001 or less (too short to have one).
    static Vec3 normalized(Vec3 v);

    // Where the ray meets the plane: true with the distance along the ray in `enter` when it meets
    // it ahead of the origin. A parallel ray gives false and 0; a plane behind gives false and the
    // negative distance.
    bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace platform
