// SPDX-License-Identifier: GPL-3.0-or-later
// An orthographic camera: maps screen pixels (origin bottom-left) to world points and rays and
// back. It looks along +z from its object's position, turned by the object's own rotation; the
// view is 2 * orthographicSize world units high and as wide as the screen's aspect makes it.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"
#include "platform/render/Ray.h"

namespace platform {

class Camera : public Component {
public:
    static constexpr const char* kClassName = "Camera";
    static void bind(ClassBinder<Camera>& b);

    // The first camera marked main on an object active in the hierarchy, or null.
    static Camera* findMain(const Engine& engine);

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    bool isMain() const { return main_; }

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // The world point under a screen point, `depth` world units in front of the camera.
    Vec3 screenToWorld(Vec2 pixel, float depth) const;
    Vec2 worldToScreen(Vec3 point) const;
    // From the camera's plane through the screen point, along forward().
    Ray screenPointToRay(Vec2 pixel) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // A line through world points as this camera shows it; width in world units.
    DrawLine screenLine(const std::vector<Vec3>& points, float width, Color startColor, Color endColor) const;

    void validate(FieldReader& reader) override;

private:
    Vec2 halfExtent() const;  // half the view's width and height in world units

    float orthographicSize_ = 5;
    bool main_ = true;
};

}  // namespace platform
