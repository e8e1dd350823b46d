// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Probe.h"

using namespace testing_support;

namespace {

TEST(Lifecycle, CreatedInFileOrderStartedAfterTheWholeSceneBeforeTheFirstUpdate) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe"}],
         "children": [{"name": "A1", "components": [{"class": "Probe"}]}]},
        {"name": "B", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    // A parent wakes before its child and the child before the next root. The starts follow in the
    // same order once the last object is awake, all within boot.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"A.awake", "A1.awake", "B.awake", "A.start", "A1.start", "B.start"}));
    EXPECT_EQ(f.probe("A")->updates, 0);
    e.step();
    EXPECT_EQ(f.probe("A1")->updates, 1);
}

TEST(Lifecycle, AnObjectDestroyedWhileBeingCreatedIsNeverStartedNorFound) {
    EngineFixture f;
    // The first probe destroys Dup from its own awake. The second probe on that object then gets
    // neither awake nor onDestroy, so the journal holds a single Dup.destroy, and it comes before
    // B wakes.
    f.scenes.addScene("S", R"({"objects": [
        {"name": "Dup", "components": [{"class": "Probe", "destroySelfOnAwake": true}, {"class": "Probe"}]},
        {"name": "B", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    e.step();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Dup.awake", "Dup.destroy", "B.awake", "B.start"}));
    EXPECT_EQ(e.find("Dup"), nullptr);
}

TEST(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndUpdateOnlyWhileActive) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [
        {"name": "Panel", "active": false, "children": [{"name": "Inner", "components": [{"class": "Probe"}]}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(e.find("Inner"), nullptr) << "find sees active objects only";
    // Taken from the full object list, which holds inactive objects too; Panel is first because it
    // was created first.
    SceneObject* panel = e.objects().front();
    panel->setActive(true);
    // Waking happens inside setActive, while start waits for the next step and comes before that
    // frame's update.
    EXPECT_EQ(f.journal, std::vector<std::string>{"Inner.awake"});
    e.step();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Inner.awake", "Inner.start"}));
    EXPECT_EQ(f.probe("Inner")->updates, 1);
    panel->setActive(false);
    panel->setActive(true);
    e.step();
    EXPECT_EQ(f.journal.size(), 2u) << "no second awake or start";
}

TEST(Lifecycle, RefsTurnNullWhenTheObjectGoesAndRenameIsFoundByTheNewName) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "target": "B", "peer": "B"}]},
        {"name": "B", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    Probe* a = f.probe("A");
    ASSERT_EQ(a->target.get(), e.find("B"));
    ASSERT_EQ(a->peer.get(), f.probe("B"));
    e.find("B")->setName("Renamed");
    EXPECT_EQ(e.find("B"), nullptr);
    ASSERT_NE(e.find("Renamed"), nullptr);
    e.destroy(*e.find("Renamed"));
    // Already null before a step has run, although the object itself is freed later.
    EXPECT_EQ(a->target.get(), nullptr);
    EXPECT_EQ(a->peer.get(), nullptr);
    e.step();  // freed at the end of the frame; the refs stay null
    EXPECT_EQ(a->target.get(), nullptr);
}

TEST(Lifecycle, FirstLiveComponentOfAClassSkipsDestroyedAndInactiveObjects) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [
        {"name": "Off", "active": false, "components": [{"class": "Probe"}]},
        {"name": "A", "components": [{"class": "Probe"}]},
        {"name": "B", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    // Off is older than A but inactive, so it is passed over.
    EXPECT_EQ(&e.findComponent<Probe>()->object(), e.find("A"));
    e.destroy(*e.find("A"));
    EXPECT_EQ(&e.findComponent<Probe>()->object(), e.find("B"));
}

TEST(Lifecycle, WorldPositionComposesParentsTranslationRotationAndScale) {
    EngineFixture f;
    // C's own (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees to (0, 2, 0), then moved by
    // the parent to (10, 2, 0).
    f.scenes.addScene("S", R"({"objects": [
        {"name": "P", "position": [10, 0, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
         "children": [{"name": "C", "position": [1, 0, 0]}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    SceneObject* c = e.find("C");
    EXPECT_NEAR(c->worldPosition().x, 10, 1e-4);
    EXPECT_NEAR(c->worldPosition().y, 2, 1e-4);
    // The way back undoes the steps in reverse: (12, 0, 0) less the parent's position is (2, 0,
    // 0), turned back it is (0, -2, 0), and halved it is (0, -1, 0).
    c->setWorldPosition({12, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, -1, 1e-4);
}

}  // namespace
