// SPDX-License-Identifier: GPL-3.0-or-later
// A simpler drawing component: each press makes a trail object from the trail template, and the
// trail follows the finger where the camera's ray through it meets the drawing plane (the plane
// through this object, facing the camera). Trails are named as they are counted ("Line1",
// "Line2", ...), so Undo takes back the newest. A press on an interface element makes no trail.
#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/PrefabRef.h"
#include "platform/render/Plane.h"

namespace platform {
struct Ray;
}

namespace pipit {

class DrawManager : public platform::Component {
public:
    static constexpr const char* kClassName = "DrawManager";
    static void bind(platform::ClassBinder<DrawManager>& b);

    void start() override;
    void update() override;

    void Undo();

private:
    // Where the camera's ray through the pointer meets the drawing plane ahead of the camera.
    bool pointerOnPlane(platform::Vec3& out) const;

    platform::PrefabRef linePrefab_;
    platform::ObjectRef theTrail_;
    platform::Plane planeObj_;
    platform::Vec3 startPos_;
    int32_t lineCount_ = 0;
    std::string lineToKill_;
    platform::ObjectRef lineKill_;
};

}  // namespace pipit
