// SPDX-License-Identifier: GPL-3.0-or-later
// The orthographic camera's mapping between screen pixels and the world, and rays against planes.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "MediaScene.h"
#include "platform/render/Plane.h"

namespace platform {
namespace {

using testing::MediaScene;

// Checks the camera's arithmetic at known pixels, both ways between screen and world, and where
// rays meet planes. The camera tests boot a scene from JSON on a 1920 by 1080 screen with a size
// of 5, which is half the view's height, so 1080 pixels cover 10 units and one unit is 108 pixels.
// The plane tests need no engine and work on plain values. Vectors are compared through one helper
// that allows a small error in each component, as float results are rarely exact.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The text is pasted between the name and the components, so it must be JSON members without a
    // comma at either end. The camera returned belongs to the scene's engine and lives only as
    // long as that.
    Camera& boot(const std::string& transform) {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns something.
        EXPECT_TRUE(scene_.boot(R"([{"name": "Main Camera", )" + transform +
                                R"(, "components": [{"class": "Camera", "orthographicSize": 5}]}])"));
        return *Camera::findMain(scene_.engine());
    }
    MediaScene scene_;  // 1920 x 1080
};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheViewOnFullHd) {
    Camera& camera = boot(R"("position": [3, 2, -10])");
    // The width follows from the screen's shape: 5 * 1920 / 1080 is about 8.89 units to each side
    // of the centre.
    const float halfWidth = 5.0f * 1920 / 1080;
    // Pixel y counts upwards from the bottom edge: with the camera at y 2, pixel 0 is 2 - 5 = -3
    // and pixel 1080 is 7. Pixel (1068, 648) lies 108 right of and 108 above the centre, so one
    // unit each way.
    const std::pair<Vec2, Vec3> rows[] = {
        {{960, 540}, {3, 2, -10}},
        {{0, 0}, {3 - halfWidth, -3, -10}},
        {{1920, 1080}, {3 + halfWidth, 7, -10}},
        {{1920, 0}, {3 + halfWidth, -3, -10}},
        {{1068, 648}, {4, 3, -10}},  // 108 pixels per world unit
    };
    for (const auto& [pixel, world] : rows) {
        SCOPED_TRACE(::testing::Message() << pixel.x << "," << pixel.y);
        expectNear(camera.screenToWorld(pixel, 0), world);
        // Depth moves the point along the view only, from z -10 to 0, and leaves x and y alone, as
        // there is no perspective.
        expectNear(camera.screenToWorld(pixel, 10), {world.x, world.y, 0});
    }
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 108);
}

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePixel) {
    Camera& camera = boot(R"("position": [-1.5, 0.25, -10])");
    for (Vec2 pixel : {Vec2{0, 0}, Vec2{1919, 1079}, Vec2{123.5f, 987.25f}, Vec2{960, 17}})
        for (float depth : {0.0f, 10.0f, 42.0f}) {
            // Every depth must lead back to the same pixel, since an orthographic view drops the
            // distance.
            const Vec2 back = camera.worldToScreen(camera.screenToWorld(pixel, depth));
            EXPECT_NEAR(back.x, pixel.x, 1e-2) << depth;
            EXPECT_NEAR(back.y, pixel.y, 1e-2) << depth;
        }
}

TEST_F(CameraTest, TurnedCameraLooksAndMapsTheOtherWay) {
    Camera& camera = boot(R"("position": [0, 0, 10], "rotation": [0, 180, 0])");
    expectNear(camera.forward(), {0, 0, -1});
    expectNear(camera.screenPointToRay({960, 540}).direction, {0, 0, -1});
    // Looking back along -z, the screen's right edge is world -x.
    expectNear(camera.screenToWorld({1920, 540}, 10), {-5.0f * 1920 / 1080, 0, 0});
    // Half a turn about y swaps left and right but not up and down: one unit of +x falls 108
    // pixels left of the centre, one unit of +y still 108 above it.
    const Vec2 back = camera.worldToScreen({1, 1, 0});
    EXPECT_NEAR(back.x, 960 - 108, 1e-2);
    EXPECT_NEAR(back.y, 540 + 108, 1e-2);
}

TEST_F(CameraTest, RayFromTheScreenMeetsTheDrawingPlane) {
    Camera& camera = boot(R"("position": [0, 0, -10])");
    // 108 pixels right of the centre and 108 below it, so the ray starts at x 1, y -1.
    const Ray ray = camera.screenPointToRay({1068, 432});
    expectNear(ray.direction, {0, 0, 1});
    // The plane through a manager at z = 0 facing the camera.
    const Plane plane = Plane::through(camera.forward() * -1, {7, 7, 0});
    float enter = 0;
    // The plane's normal has no x or y, so the 7s in its point have no effect. The ray's direction
    // has length 1, which makes `enter` the distance in world units, from z -10 to 0.
    ASSERT_TRUE(plane.raycast(ray, enter));
    EXPECT_NEAR(enter, 10, 1e-4);
    expectNear(ray.at(enter), {1, -1, 0});
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveOneMarkedMain) {
    ASSERT_TRUE(scene_.boot(R"([
      {"name": "Overlay", "components": [{"class": "Camera", "main": false}]},
      {"name": "Off", "active": false, "components": [{"class": "Camera"}]},
      {"name": "Main Camera", "components": [{"class": "Camera"}]}])"));
    ASSERT_NE(Camera::findMain(scene_.engine()), nullptr);
    EXPECT_EQ(Camera::findMain(scene_.engine())->object().name(), "Main Camera");
    scene_.engine().find("Main Camera")->setActive(false);
    // The active camera marked as not main is no fallback, so there is none to find.
    EXPECT_EQ(Camera::findMain(scene_.engine()), nullptr);
}

TEST(Planes, RaycastCases) {
    struct Case {
        const char* name;
        Vec3 normal, point;
        Ray ray;
        bool hits;
        // Compared for misses too: 0 where the ray is parallel or the normal has no direction, and
        // the negative distance where the plane lies behind.
        float enter;
    };
    // A hit needs a distance above 0, so a ray that starts on the plane misses. The tilted plane
    // is y + z = 2, which a ray along the z axis from -10 meets at z 2, after 12 units.
    const Case cases[] = {
        {"facing the ray", {0, 0, -1}, {0, 0, 0}, {{0, 0, -10}, {0, 0, 1}}, true, 10},
        {"facing away still meets it", {0, 0, 1}, {0, 0, 0}, {{0, 0, -10}, {0, 0, 1}}, true, 10},
        {"unnormalised normal", {0, 0, -3}, {0, 0, 2}, {{0, 0, -10}, {0, 0, 1}}, true, 12},
        {"tilted", {0, 1, 1}, {0, 0, 2}, {{0, 0, -10}, {0, 0, 1}}, true, 12},
        {"parallel", {0, 0, 1}, {0, 0, 0}, {{0, 0, -10}, {1, 0, 0}}, false, 0},
        {"parallel inside it", {0, 0, 1}, {0, 0, 0}, {{0, 0, 0}, {0, 1, 0}}, false, 0},
        {"behind the origin", {0, 0, -1}, {0, 0, 0}, {{0, 0, 5}, {0, 0, 1}}, false, -5},
        {"origin on the plane", {0, 0, -1}, {0, 0, 0}, {{3, 4, 0}, {0, 0, 1}}, false, 0},
        {"normal too short to have a direction", {0, 0, 0.00001f}, {0, 0, 0}, {{0, 0, -10}, {0, 0, 1}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plane plane = Plane::through(c.normal, c.point);
        // No row expects 99, so a raycast that left `enter` unset would fail.
        float enter = 99;
        EXPECT_EQ(plane.raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4);
    }
}

TEST(Planes, NormalisingKeepsDirectionOrGivesZero) {
    expectNear(Plane::normalized({0, 3, 4}), {0, 0.6f, 0.8f});
    // The shortest usable length lies between these two: 0.00002 is still scaled up to 1, while
    // 0.00001 counts as no direction.
    expectNear(Plane::normalized({0, 0, 0.00002f}), {0, 0, 1});
    EXPECT_EQ(Plane::normalized({0, 0, 0.00001f}), (Vec3{}));
    EXPECT_EQ(Plane::normalized({}), (Vec3{}));
    const Plane plane = Plane::through({0, 0, -2}, {1, 2, 3});
    expectNear(plane.normal, {0, 0, -1});
    // The distance is minus the dot product of unit normal and point, -(-1 * 3) = 3, so normal · p
    // + distance is 0 for a point p on the plane.
    EXPECT_FLOAT_EQ(plane.distance, 3);
}

}  // namespace
}  // namespace platform
