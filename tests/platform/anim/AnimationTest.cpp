// SPDX-License-Identifier: GPL-3.0-or-later
// Animation playback on the game clock: interpolation, the held end, loops, the active flag of a
// child, silent transforms, trace events and the checks on authored clips.
#include "platform/anim/Animation.h"

#include <gtest/gtest.h>

#include "../render/MediaScene.h"

namespace platform {
namespace {

using testing::MediaScene;

// A card with a child star. "Wiggle" turns the card and grows the star; "Slide" is 2.01 s long so
// its end falls between frames; "Blink" loops the star's active flag.
constexpr const char* kCard = R"([{"name": "Card", "children": [{"name": "Star"}], "components": [{"class": "Animation", "clips": [
  {"name": "Wiggle", "length": 1, "tracks": [
     {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 30], [1, 0, 0, 0]]},
     {"path": "Star", "property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 3, 1]]}]},
  {"name": "Slide", "length": 2.01, "tracks": [
     {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [2.01, 4.02, -2.01, 0]]}]},
  {"name": "Blink", "length": 1, "loop": true, "tracks": [
     {"path": "Star", "property": "active", "keys": [[0, 1], [0.5, 0]]}]}
]}]}])";

// Boots the card scene for each test and looks its objects up afresh on every call. Times given to
// runUntil are points on the scene's clock, not durations, so a clip played at 1.0 has run for 1 s
// at runUntil(2.0).
class AnimationTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the accessors below are not used
    // on a scene that did not boot.
    void SetUp() override { ASSERT_TRUE(scene_.boot(kCard)); }
    Animation& animation() { return scene_.component<Animation>("Card"); }
    SceneObject& card() { return *scene_.engine().find("Card"); }
    SceneObject& star() { return *card().children().front(); }

    MediaScene scene_;
};

// Wiggle turns from 0 to 30 degrees by 0.5 s and back by 1 s, so 15 is expected both at 0.25 and
// at 0.75. The star's y scale goes from 1 to 3 over the whole second, which gives 1 + 2 * 0.25 =
// 1.5 at the first quarter.
TEST_F(AnimationTest, InterpolatesBetweenKeysOnTheObjectAndItsChild) {
    animation().Play("Wiggle");
    struct Row {
        double time;
        float rotationZ;
        Vec3 starScale;
    };
    const Row rows[] = {{0, 0, {1, 1, 1}}, {0.25, 15, {1.25f, 1.5f, 1}}, {0.5, 30, {1.5f, 2, 1}}, {0.75, 15, {1.75f, 2.5f, 1}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.time);
        scene_.runUntil(r.time);
        EXPECT_NEAR(card().rotation().z, r.rotationZ, 1e-4);
        EXPECT_NEAR(star().scale().x, r.starScale.x, 1e-4);
        EXPECT_NEAR(star().scale().y, r.starScale.y, 1e-4);
        EXPECT_NEAR(star().scale().z, r.starScale.z, 1e-4);
        EXPECT_TRUE(animation().isPlaying("Wiggle"));
    }
    EXPECT_FALSE(animation().isPlaying("Slide"));
}

// Slide moves x by 2 a second, so the frame at 2.0 s shows 4.0 and the end at 2.01 s has no frame
// of its own. The next frame must set the last key exactly, hence the exact comparison with 4.02,
// instead of leaving the card where the last frame before the end put it.
TEST_F(AnimationTest, NonLoopingClipEndsOnItsLastKeyAndHoldsIt) {
    animation().Play("Slide");
    scene_.runUntil(1.0);
    EXPECT_NEAR(card().position().x, 2, 1e-4);
    scene_.runUntil(2.0);  // the last frame before the end: not there yet
    EXPECT_LT(card().position().x, 4.02f);
    EXPECT_TRUE(animation().isPlaying());
    scene_.runUntil(2.1);
    EXPECT_EQ(card().position(), (Vec3{4.02f, -2.01f, 0}));
    EXPECT_FALSE(animation().isPlaying());
    scene_.runUntil(4);
    EXPECT_EQ(card().position(), (Vec3{4.02f, -2.01f, 0}));
}

// The flag is stepped, not blended: it holds a key's value until the next key's time. Later rows
// check the wrap, since 1.25 and 10.25 both fall 0.25 s into a one second loop. The Animation sits
// on the card, so it keeps running while it has the star switched off.
TEST_F(AnimationTest, LoopingClipStepsTheActiveFlagForever) {
    animation().Play("Blink");
    // A key takes effect at its own time (0.5 s).
    const std::pair<double, bool> rows[] = {{0.25, true}, {0.5, false}, {0.75, false}, {1.25, true}, {1.75, false}, {10.25, true}};
    for (const auto& [time, active] : rows) {
        scene_.runUntil(time);
        EXPECT_EQ(star().activeSelf(), active) << time;
    }
    EXPECT_TRUE(animation().isPlaying("Blink"));
}

// Restarted at 1.0, the slide has run 1 s at 2.0 and stands at x = 2; had it gone on it would be
// at 4. Wiggle has no position track, so after it takes over x stays at 2 while the rotation
// reaches its peak of 30, half a second in.
TEST_F(AnimationTest, PlayRestartsAndReplacesTheClipPlaying) {
    animation().Play("Slide");
    scene_.runUntil(1.0);
    animation().Play("Slide");  // from its start again
    scene_.runUntil(2.0);
    EXPECT_NEAR(card().position().x, 2, 1e-4);
    animation().Play("Wiggle");
    scene_.runUntil(2.5);
    EXPECT_NEAR(card().position().x, 2, 1e-4) << "the slide no longer moves the card";
    EXPECT_NEAR(card().rotation().z, 30, 1e-4);
}

// Stopping a quarter of the way in leaves the card at 15 degrees. It neither returns to the first
// key nor jumps to the last one.
TEST_F(AnimationTest, StopKeepsThePoseAndEndsPlayback) {
    animation().Play("Wiggle");
    scene_.runUntil(0.25);
    animation().Stop();
    scene_.runUntil(0.75);
    EXPECT_NEAR(card().rotation().z, 15, 1e-4);
    EXPECT_FALSE(animation().isPlaying());
}

// Naming a clip that exists but is not the one playing has no effect on the one that is.
TEST_F(AnimationTest, StopByNameStopsOnlyThatClip) {
    animation().Play("Blink");
    animation().Stop("Wiggle");
    EXPECT_TRUE(animation().isPlaying("Blink"));
    animation().Stop("Blink");
    EXPECT_FALSE(animation().isPlaying());
}

// Starting at 0.5 s shows that events carry the clock's time, not the time within the clip. Stop
// takes no name here, yet its event names the clip that was playing.
TEST_F(AnimationTest, PlayAndStopAreTracedButAnimatedMovesAreNot) {
    scene_.runUntil(0.5);
    animation().Play("Wiggle");
    scene_.runUntil(0.75);
    animation().Stop();
    const auto anims = scene_.events("anim");
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0], (nlohmann::json{{"t", 0.5}, {"ev", "anim"}, {"obj", "Card"}, {"op", "play"}, {"clip", "Wiggle"}}));
    EXPECT_EQ(anims[1], (nlohmann::json{{"t", 0.75}, {"ev", "anim"}, {"obj", "Card"}, {"op", "stop"}, {"clip", "Wiggle"}}));
    // Shows that the clip did move the card, so the empty list of transform events below is not
    // empty for lack of movement.
    EXPECT_NE(card().rotation().z, 0);
    EXPECT_TRUE(scene_.events("transform").empty());
}

// Clip names are matched with their case. A failed Play leaves the current clip running and adds
// no event, so the trace holds only the first Play.
TEST_F(AnimationTest, UnknownClipWarnsAndPlaysNothing) {
    animation().Play("Wiggle");
    animation().Play("wiggle");
    EXPECT_TRUE(animation().isPlaying("Wiggle"));
    ASSERT_FALSE(scene_.logs().empty());
    EXPECT_EQ(scene_.logs().back(), "warning: Animation on 'Card' has no clip named 'wiggle'");
    EXPECT_EQ(scene_.events("anim").size(), 1u);
}

// Builds its own scene because the clip must start without a call to Play. Two seconds for 4 units
// puts y at 2 after one second.
TEST(AnimationAuto, PlaysItsClipWhenTheSceneStarts) {
    MediaScene scene;
    ASSERT_TRUE(scene.boot(R"([{"name": "Hint", "components": [{"class": "Animation", "playAutomatically": "Float", "clips": [
      {"name": "Float", "length": 2, "tracks": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0], [2, 0, 4, 0]]}]}]}]}])"));
    scene.runUntil(1);
    EXPECT_NEAR(scene.engine().find("Hint")->position().y, 2, 1e-4);
}

TEST(AnimationChecks, BadClipsNameTheObjectFieldAndProblem) {
    // Wraps one track in an otherwise valid card, so that the track is the only thing wrong. The
    // extra text lands right after the class field and must bring its own leading comma. With an
    // empty track the clip has no tracks, which leaves only the extra field to object to.
    auto clip = [](const std::string& track, const std::string& extra = "") {
        return R"([{"name": "Card", "children": [{"name": "Star"}], "components": [{"class": "Animation")" + extra +
               R"(, "clips": [{"name": "Wiggle", "length": 1, "tracks": [)" + track + "]}]}]}]";
    };
    // Each message is searched for as part of a log line, so some rows spell out the path to the
    // track and others give just the part from the clip's name on.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {clip(R"({"path": "", "property": "colour", "keys": [[0, 1, 1, 1]]})"),
         "Animation.clips[0].tracks[0]: clip 'Wiggle': property must be position, rotation, scale or active, not 'colour'"},
        {clip(R"({"path": "", "property": "scale", "keys": [[0, 1, 1]]})"),
         "Animation.clips[0].tracks[0]: clip 'Wiggle': key 0: a key is [time, x, y, z]"},
        {clip(R"({"path": "", "property": "active", "keys": [[0, 1, 1, 1]]})"),
         "clip 'Wiggle': key 0: an active key is [time, 0 or 1]"},
        {clip(R"({"path": "", "property": "scale", "keys": [[1, 1, 1, 1], [0, 1, 1, 1]]})"),
         "clip 'Wiggle': key 1: keys must be in time order"},
        {clip(R"({"path": "", "property": "scale", "keys": []})"), "clip 'Wiggle': a track needs at least one key"},
        {clip(R"({"path": "Moon", "property": "scale", "keys": [[0, 1, 1, 1]]})"),
         "clip 'Wiggle': no child 'Moon' under this object"},
        {clip("", R"(, "playAutomatically": "Wobble")"), "Animation.playAutomatically: no clip named 'Wobble'"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(message);
        MediaScene scene;
        EXPECT_FALSE(scene.boot(json));
        // The object's name and the problem must stand in the same line; two separate lines that
        // each hold one of them do not count.
        bool found = false;
        for (const auto& line : scene.logs())
            found = found || (line.find("object 'Card'") != std::string::npos && line.find(message) != std::string::npos);
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace platform
