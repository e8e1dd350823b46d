// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns v by Euler angles in degrees: about z first, then x, then y.
Vec3 rotate(Vec3 v, Vec3 degrees) {
    // Each step turns the result of the one before, so the order matters. A z of 90 takes (1, 0,
    // 0) to (0, 1, 0), and a y of 90 takes (0, 0, 1) to (1, 0, 0).
    const float cz = std::cos(degrees.z * kDegToRad), sz = std::sin(degrees.z * kDegToRad);
    v = {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    const float cx = std::cos(degrees.x * kDegToRad), sx = std::sin(degrees.x * kDegToRad);
    v = {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
    const float cy = std::cos(degrees.y * kDegToRad), sy = std::sin(degrees.y * kDegToRad);
    return {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
}
}  // namespace

void Camera::bind(ClassBinder<Camera>& b) {
    b.field("orthographicSize", &Camera::orthographicSize_).field("main", &Camera::main_);
}

Camera* Camera::findMain(const Engine& engine) {
    // The cameras alone, not every object: a trail asks for it whenever it draws. The first object
    // in creation order wins, by its first camera.
    Camera* found = nullptr;
    for (Camera* camera : engine.liveComponents<Camera>()) {
        const SceneObject& o = camera->object();
        // Only an object's first camera can pass: a second one marked main is skipped even when
        // the first is not main.
        if (!camera->main_ || !o.activeInHierarchy() || o.get<Camera>() != camera) continue;
        // Comparing ids makes the result independent of the order in which the cameras are listed.
        if (!found || o.id() < found->object().id()) found = camera;
    }
    return found;
}

Vec3 Camera::forward() const { return rotate({0, 0, 1}, object().rotation()); }
Vec3 Camera::right() const { return rotate({1, 0, 0}, object().rotation()); }
Vec3 Camera::up() const { return rotate({0, 1, 0}, object().rotation()); }

Vec2 Camera::halfExtent() const {
    const Screen& screen = engine().screen();
    // A screen without height gets a square view instead of a division by zero. At 1920 by 1080
    // with size 5 the half extent is about (8.89, 5).
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
    return {orthographicSize_ * aspect, orthographicSize_};
}

// The view is twice orthographicSize_ high: 1080 pixels over 10 units give 108.
float Camera::pixelsPerUnit() const { return static_cast<float>(engine().screen().height) / (2 * orthographicSize_); }

Vec3 Camera::screenToWorld(Vec2 pixel, float depth) const {
    const Screen& screen = engine().screen();
    const Vec2 half = halfExtent();
    // Maps 0..width to -1..1, then to world units: pixel 1440 of 1920 gives 0.5, about 4.44 units
    // right of centre when half.x is 8.89.
    const float x = (pixel.x / static_cast<float>(screen.width) * 2 - 1) * half.x;
    const float y = (pixel.y / static_cast<float>(screen.height) * 2 - 1) * half.y;
    return object().worldPosition() + right() * x + up() * y + forward() * depth;
}

Vec2 Camera::worldToScreen(Vec3 point) const {
    const Screen& screen = engine().screen();
    const Vec2 half = halfExtent();
    // The reverse of screenToWorld. Only the parts along right() and up() count, so points
    // differing only in depth share a pixel. A point 2.5 units up in a view of size 5 lands at
    // 0.75 of the height, pixel 810 of 1080.
    const Vec3 d = point - object().worldPosition();
    return {(d.dot(right()) / half.x + 1) / 2 * static_cast<float>(screen.width),
            (d.dot(up()) / half.y + 1) / 2 * static_cast<float>(screen.height)};
}

DrawLine Camera::screenLine(const std::vector<Vec3>& points, float width, Color startColor, Color endColor) const {
    DrawLine line;
    line.points.reserve(points.size());
    for (const Vec3& p : points) line.points.push_back(worldToScreen(p));
    // The width scales with the view, not with depth: 0.1 units at 108 pixels per unit is 10.8
    // pixels.
    line.width = width * pixelsPerUnit();
    line.startColor = startColor;
    line.endColor = endColor;
    return line;
}

// The direction does not depend on the pixel, so all rays of one camera are parallel and differ
// only in origin.
Ray Camera::screenPointToRay(Vec2 pixel) const { return {screenToWorld(pixel, 0), forward()}; }

void Camera::validate(FieldReader& reader) {
    // The size is a divisor in pixelsPerUnit() and worldToScreen(), so zero cannot work, and a
    // negative one would mirror the view. NaN fails this test too and is reported.
    if (orthographicSize_ > 0) return;
    reader.push("orthographicSize");
    reader.fail("must be above 0, not " + nlohmann::json(orthographicSize_).dump());
    reader.pop();
}

}  // namespace platform
