// SPDX-License-Identifier: GPL-3.0-or-later
// Lines and trails as the main camera shows them: world points become DrawLine pixels.
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "MediaScene.h"
#include "platform/render/TrailRenderer.h"

namespace platform {
namespace {

using testing::MediaScene;

// Checks that lines and trails given in world units come out as draw commands in screen pixels.
// The scenes share this camera, which puts world (0, 0) at pixel (960, 540) and makes one unit 108
// pixels. A test boots a scene, changes the renderer or lets frames run, then builds a new draw
// list from the engine and looks only at the lines in it. A list shows the moment it was built, so
// it has to be built again after a change.
constexpr const char* kCamera = R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"class": "Camera", "orthographicSize": 5}]})";

std::vector<DrawLine> lines(const Engine& engine) {
    std::vector<DrawLine> out;
    const DrawList list = DrawList::build(engine);
    // get_if gives null for the other kinds of item, which are passed over. The lines are copied
    // out, as the list ends with this function.
    for (const auto& item : list.items())
        if (const auto* line = std::get_if<DrawLine>(&item)) out.push_back(*line);
    return out;
}

void expectPoints(const DrawLine& line, const std::vector<Vec2>& expected) {
    // Must come before the loop, which indexes both by the same number. A failure here leaves only
    // this helper, not the test that called it.
    ASSERT_EQ(line.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(line.points[i].x, expected[i].x, 1e-2) << i;
        EXPECT_NEAR(line.points[i].y, expected[i].y, 1e-2) << i;
    }
}

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene_.boot(std::string("[") + kCamera + R"(, {"name": "Line1", "components": [{"class": "LineRenderer",
          "positions": [[0, 0, 0], [1, 1, 0]], "width": 0.1, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0.5]}]}])"));
    }
    // Looks the component up on each call and throws if the object or its renderer is missing, so
    // a broken scene ends the test with a named cause.
    LineRenderer& line() { return scene_.component<LineRenderer>("Line1"); }
    MediaScene scene_;
};

TEST_F(LineRendererTest, DrawsItsWorldPointsInScreenPixels) {
    const auto drawn = lines(scene_.engine());
    ASSERT_EQ(drawn.size(), 1u);
    expectPoints(drawn[0], {{960, 540}, {1068, 648}});
    // Width is scaled like the points: 0.1 units * 108 pixels.
    EXPECT_NEAR(drawn[0].width, 10.8, 1e-3);
    EXPECT_EQ(drawn[0].startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn[0].endColor, (Color{0, 0, 1, 0.5f}));
}

TEST_F(LineRendererTest, GrowsPointByPointAsAStrokeDoes) {
    // The count has to grow first, as an index is only valid below it: position 2 needs a count of
    // 3.
    line().setPositionCount(line().positionCount() + 1);
    line().setPosition(2, {-1, -2, 0});
    line().setPosition(0, {0.5f, 0, 0});
    const auto drawn = lines(scene_.engine());
    ASSERT_EQ(drawn.size(), 1u);
    // Moving point 0 to x 0.5 gives 960 + 54 = 1014, and the new point (-1, -2) gives 960 - 108
    // and 540 - 216.
    expectPoints(drawn[0], {{1014, 540}, {1068, 648}, {852, 324}});
}

TEST_F(LineRendererTest, PositionOutsideTheCountIsAnErrorAndChangesNothing) {
    line().setPosition(2, {5, 5, 0});
    line().setPosition(-1, {5, 5, 0});
    EXPECT_EQ(line().positionCount(), 2);
    // Index 2 must not be taken as the last position, so point 1 still has its old value.
    EXPECT_EQ(line().positions()[1], (Vec3{1, 1, 0}));
    ASSERT_EQ(scene_.logs().size(), 2u);
    EXPECT_EQ(scene_.logs()[0], "error: LineRenderer on 'Line1': position 2 is outside the 2 positions");
}

TEST_F(LineRendererTest, NothingIsDrawnWithoutMainCameraOrWhileHidden) {
    SceneObject& object = line().object();
    object.setActive(false);
    EXPECT_TRUE(lines(scene_.engine()).empty());
    object.setActive(true);
    EXPECT_EQ(lines(scene_.engine()).size(), 1u);
    scene_.engine().find("Main Camera")->setActive(false);
    // Without a main camera nothing says where a world point falls on the screen, so an active
    // line is left out as well.
    EXPECT_TRUE(lines(scene_.engine()).empty());
}

TEST(TrailRenderer, KeepsOnlyTheLastSecondsOfItsPathNewestFirst) {
    MediaScene scene;
    ASSERT_TRUE(scene.boot(std::string("[") + kCamera + R"(, {"name": "Comet", "components": [{"class": "TrailRenderer",
      "time": 0.51, "width": 0.2, "startColor": [1, 1, 0, 1], "endColor": [1, 1, 0, 0]}]}])"));
    SceneObject& comet = *scene.engine().find("Comet");
    auto& trail = *comet.get<TrailRenderer>();
    // One frame a step of 0.1 to the right, for one second: frames 0 .. 59.
    for (int frame = 0; frame < 60; ++frame) {
        // The comet is moved before the step, so the frame records the new place: frame n stands
        // at x 0.1 * n.
        comet.placeLocal({0.1f * static_cast<float>(frame), 0, 0}, {}, {1, 1, 1});
        scene.step();
    }
    // At 59/60 s the points of frames 29 .. 59 are younger than 0.51 s.
    auto points = trail.positions();
    // The age limit of 0.51 s falls between two frames: frame 29 is 30/60 = 0.5 s old and stays,
    // frame 28 is about 0.517 s old and goes. That leaves 29 to 59, newest first.
    ASSERT_EQ(points.size(), 31u);
    EXPECT_NEAR(points.front().x, 5.9, 1e-4);
    EXPECT_NEAR(points.back().x, 2.9, 1e-4);

    // Resting: nothing is added and the tail keeps falling away, down to where the comet rests.
    scene.runUntil(1.2);
    points = trail.positions();
    // The last frame run is 72, at 1.2 s. Points older than 0.51 s are gone, which leaves frames
    // 42 to 59, so the oldest is at x 4.2.
    ASSERT_EQ(points.size(), 18u);
    EXPECT_NEAR(points.back().x, 4.2, 1e-4);
    const auto drawn = lines(scene.engine());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].points.front().x, 960 + 5.9 * 108, 1e-2);
    EXPECT_NEAR(drawn[0].width, 21.6, 1e-3);
    EXPECT_EQ(drawn[0].endColor, (Color{1, 1, 0, 0}));
    scene.runUntil(1.6);
    points = trail.positions();
    // All the moving points are over 0.6 s old by now. The one left is where the comet stands, and
    // a single point makes no line to draw.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], comet.worldPosition());
    EXPECT_TRUE(lines(scene.engine()).empty());
}

}  // namespace
}  // namespace platform
