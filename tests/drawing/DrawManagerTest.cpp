// SPDX-License-Identifier: GPL-3.0-or-later
// The trail drawer: its plane faces the camera through its own position, each press makes a trail
// named by its number that follows the finger where the camera's ray meets the plane, and undo
// takes the newest trail back.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DrawingScene.h"
#include "platform/core/Engine.h"

namespace pipit::testing {
namespace {

using platform::Vec2;
using platform::Vec3;

// The prefab's own name is Trail, but the tests look for its copies as Line1, Line2 and so on.
constexpr const char* kTrail = R"({"name": "Trail", "components": [{"class": "TrailRenderer", "time": 5, "width": 0.1}]})";

// The camera of the drawing screen and a DrawManager at `position`.
std::string trailScene(Vec3 position, bool camera = true) {
    auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"class": "Camera", "orthographicSize": 1.6}]},
      {"name": "Drawer", "components": [{"class": "DrawManager", "linePrefab": "Trail"}]}]})");
    scene["objects"][1]["position"] = nlohmann::json::array({position.x, position.y, position.z});
    // This must follow the position's assignment: erasing the camera moves the drawer from index 1
    // to index 0.
    if (!camera) scene["objects"].erase(0);
    return scene.dump();
}

class DrawManagerTest : public DrawingTest {
protected:
    // Starts the scene before returning, so what the drawer does at start has already happened
    // when a test gets the harness. The name Trail must match linePrefab in the scene.
    platform::Harness& trails(Vec3 position, bool camera = true) {
        auto& h = harness({{"Trails", trailScene(position, camera)}});
        h.scenes().addPrefab("Trail", kTrail);
        h.start("Trails");
        return h;
    }
    // The state as it is at the call, so the tests ask again after each input.
    nlohmann::json manager() { return h_->inspect("DrawManager"); }
    Vec3 positionOf(const std::string& name) {
        const auto p = h_->objectState(name)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
};

// The tolerance allows for float rounding on the way from world point to pixel and back to the
// plane.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

Vec3 vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

TEST_F(DrawManagerTest, ItsPlaneFacesTheCameraThroughItsOwnPosition) {
    trails({0.5f, 0.25f, 2});
    const auto m = manager();
    EXPECT_EQ(m["lineCount"], 0);
    // The camera at z -10 looks along +z, so a plane facing it has its normal along -z.
    expectNear(vec(m["planeObj"]["normal"]), {0, 0, -1}, "normal");
    // The distance is minus the dot product of the normal and a point of the plane: with normal
    // (0, 0, -1) and z 2 that is 2. The drawer's x and y play no part.
    EXPECT_FLOAT_EQ(m["planeObj"]["distance"].get<float>(), 2);
}

TEST_F(DrawManagerTest, APressMakesANumberedTrailThatFollowsTheFingerOnThePlane) {
    auto& h = trails({0.5f, 0.25f, 2});
    // World (0.5, 0) is pixel (672, 512). The drawer's y is 0.25, so the point pressed and the
    // drawer's own position can be told apart below.
    h.press(px(0.5f, 0));
    EXPECT_EQ(manager()["lineCount"], 1);
    EXPECT_EQ(manager()["theTrail"], "Line1");
    expectNear(vec(manager()["startPos"]), {0.5f, 0, 2}, "startPos: where the ray met the plane");
    // The press alone does not bring the trail to the finger; the first move does.
    expectNear(positionOf("Line1"), {0.5f, 0.25f, 2}, "made at the drawer's own position");
    h.move(px(-0.25f, 0.5f));
    expectNear(positionOf("Line1"), {-0.25f, 0.5f, 2}, "moved after the finger");
    h.move(px(-0.5f, -0.75f));
    expectNear(positionOf("Line1"), {-0.5f, -0.75f, 2}, "and on");
    h.release();
    // A second press must leave the first trail alone, so the moves that follow belong to the
    // newest one.
    h.press(px(1, 1));
    EXPECT_EQ(manager()["theTrail"], "Line2");
    expectNear(positionOf("Line1"), {-0.5f, -0.75f, 2}, "the first trail stays where it was left");
}

TEST_F(DrawManagerTest, UndoTakesBackTheNewestTrailEachTimeAndNothingOnceNoneIsLeft) {
    auto& h = trails({0, 0, 0});
    // Presses without a move still make trails, which gives undo three to take back.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        h.press(px(x, 0));
        h.release();
    }
    const std::vector<std::string> expected{"Line3", "Line2", "Line1"};
    // One undo more than there are trails, to cover the empty case.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("undo " + std::to_string(i + 1));
        h.call("DrawManager", "Undo", std::nullopt);
        // The expected counts are 2, 1, 0, 0. The condition also keeps the unsigned 2 - i from
        // wrapping round when i is 3.
        EXPECT_EQ(manager()["lineCount"], static_cast<int>(i < 3 ? 2 - i : 0));
        if (i < 3) {
            EXPECT_EQ(manager()["lineToKill"], expected[i]);
        }
    }
    // Three entries after four undos: the last one destroyed nothing.
    EXPECT_EQ(destroyed(), expected);
    h.press(px(0, 0));
    EXPECT_EQ(manager()["theTrail"], "Line1") << "numbers are reused after an undo";
}

TEST_F(DrawManagerTest, UndoPressedOnAButtonTakesBackTheChildsNewestTrailsAndTheButtonMakesNone) {
    auto scene = nlohmann::json::parse(trailScene({0, 0, 0}));
    // The button covers the lowest and leftmost fifth of the screen, up to about pixel 205 each
    // way. The strokes below start at x 352, 512 and 672 and y 672, well clear of it.
    scene["objects"].push_back(nlohmann::json::parse(R"(
      {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1024, 1024]}], "children": [
        {"name": "UndoButton", "components": [
          {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.2, 0.2]},
          {"class": "Image", "color": [0.8, 0.8, 0.9, 1]},
          {"class": "Button", "bindings": [{"target": "Drawer", "operation": "Undo"}]}]}]})"));
    auto& h = harness({{"Trails", scene.dump()}});
    h.scenes().addPrefab("Trail", kTrail);
    h.start("Trails");
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        h.press(px(x, 0.5f));
        h.move(px(x, 0.75f));
        h.release();
    }
    // The loop below counts down from three, so the test stops here if the strokes did not make
    // three trails.
    ASSERT_EQ(manager()["lineCount"], 3);
    const std::vector<std::string> expected{"Line3", "Line2", "Line1"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        // The tap is itself a press on the screen. Had it also made a trail, undo would have taken
        // that one and the count would not fall as expected.
        h.tap("UndoButton");
        EXPECT_EQ(manager()["lineCount"], static_cast<int>(2 - i));
        EXPECT_EQ(h.engine().find(expected[i]), nullptr);
    }
    EXPECT_EQ(destroyed(), expected);
    // With no trails left, a trail made by this press would show either in the count or as a
    // fourth destroyed object.
    h.tap("UndoButton");
    EXPECT_EQ(manager()["lineCount"], 0) << "nothing left to take back, and the press made nothing";
    EXPECT_EQ(destroyed(), expected);
}

// One placing of drawer and camera, and whether the finger's ray should then meet the drawer's
// plane.
struct PlaneCase {
    const char* name;
    Vec3 drawer;
    bool camera;
    Vec3 turnCameraAfterStart;  // degrees
    // Covers both results of the ray: startPos set by the press and the trail moved by the drag.
    bool follows;
};

void PrintTo(const PlaneCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class DrawManagerPlane : public DrawManagerTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(DrawManagerPlane, TheTrailFollowsOnlyARayThatMeetsThePlaneAheadOfTheCamera) {
    const PlaneCase& c = GetParam();
    auto& h = trails(c.drawer, c.camera);
    // Turned only after the start, when the plane has already been set to face the camera. The
    // lookup finds nothing in the case without a camera.
    if (auto* camera = h.engine().find("Main Camera")) camera->setRotation(c.turnCameraAfterStart);
    h.press(px(0.25f, 0.25f));
    h.move(px(-0.5f, 0.5f));
    if (c.follows) {
        expectNear(vec(manager()["startPos"]), {0.25f, 0.25f, c.drawer.z}, "startPos");
        expectNear(positionOf("Line1"), {-0.5f, 0.5f, c.drawer.z}, "the trail");
    } else {
        expectNear(vec(manager()["startPos"]), {0, 0, 0}, "startPos is left as it was");
        // A trail is made even when the ray misses, so Line1 exists in these cases too and stays
        // at the drawer.
        expectNear(positionOf("Line1"), c.drawer, "the trail stays where it was made");
    }
}

// Measured from the camera at z -10 along +z, the planes at z 3, -10 and -20 lie 13, 0 and -10
// units away, and only the first counts as ahead. A camera turned by 90 degrees about y looks
// parallel to the plane and never meets it.
INSTANTIATE_TEST_SUITE_P(
    Rays, DrawManagerPlane,
    ::testing::Values(PlaneCase{"PlaneAhead", {0, 0, 3}, true, {}, true},
                      PlaneCase{"PlaneThroughTheCameraFrame", {0, 0, -10}, true, {}, false},
                      PlaneCase{"PlaneBehindTheCamera", {0, 0, -20}, true, {}, false},
                      PlaneCase{"CameraTurnedSideOnAfterStart", {0, 0, 3}, true, {0, 90, 0}, false},
                      PlaneCase{"NoCameraAtStart", {0, 0, 3}, false, {}, false}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pipit::testing
