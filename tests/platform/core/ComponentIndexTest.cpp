// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's lists of live components stand in for walks of the whole scene: after every kind of
// change to the tree (objects created, moved, destroyed, hidden, components added at run time,
// scenes loaded) they give exactly what a walk gives: what draws, in drawing order; who updates,
// in update order; the first live component of a class.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>

#include "Probe.h"
#include "platform/core/DrawList.h"

using namespace testing_support;

namespace {

// Draws one label naming its object and its own number, so the order of a DrawList shows who drew.
class Marker : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "Marker";
    static void bind(ClassBinder<Marker>& b) { (void)b; }
    void draw(DrawList& list) const override {
        DrawText text;
        text.text = object().name() + "#" + std::to_string(serial());
        list.add(text);
    }
};

// Notes its object's name every frame, so the order of updates shows.
class Ticker : public Component {
public:
    static constexpr const char* kClassName = "Ticker";
    static inline std::vector<std::string>* ticks = nullptr;
    static void bind(ClassBinder<Ticker>& b) { (void)b; }
    void update() override {
        if (ticks) ticks->push_back(object().name());
    }
};

SceneObject& named(const Engine& e, const std::string& name) {
    for (auto* o : e.objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

// What the lists replace: every object active in the hierarchy, depth first from the roots in
// creation order, each component in its object's order.
void walk(const SceneObject& o, const std::function<void(const Component&)>& visit) {
    if (!o.alive() || !o.activeSelf()) return;
    for (const auto& c : o.components()) visit(*c);
    for (const auto* child : o.children()) walk(*child, visit);
}

std::vector<std::string> walkedDrawing(const Engine& e) {
    DrawList list;
    for (const auto* o : e.objects())
        if (!o->parent())
            walk(*o, [&](const Component& c) {
                if (const auto* d = dynamic_cast<const Drawable*>(&c)) d->draw(list);
            });
    std::vector<std::string> out;
    for (const auto& item : list.items()) out.push_back(std::get<DrawText>(item).text);
    return out;
}

std::vector<std::string> listedDrawing(const Engine& e) {
    const DrawList list = DrawList::build(e);
    std::vector<std::string> out;
    for (const auto& item : list.items()) out.push_back(std::get<DrawText>(item).text);
    return out;
}

// Update order is creation order of the objects, not the tree's.
std::vector<std::string> walkedUpdaters(const Engine& e) {
    std::vector<std::string> out;
    for (const auto* o : e.objects())
        if (o->activeInHierarchy())
            for (const auto& c : o->components())
                if (dynamic_cast<const Ticker*>(c.get()) && c->started()) out.push_back(o->name());
    return out;
}

struct Change {
    const char* what;
    std::function<void(Engine&)> apply;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.what; }

class ListsFollowTheTree : public ::testing::TestWithParam<Change> {};

TEST_P(ListsFollowTheTree, DrawingUpdatesAndTheFirstOfAClassMatchAWalkOfTheScene) {
    EngineFixture f;
    f.registry.add<Marker>();
    f.registry.add<Ticker>();
    f.scenes.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"class": "Marker"}, {"class": "Ticker"}], "children": [
            {"name": "A1", "components": [{"class": "Marker"}, {"class": "Probe"}, {"class": "Ticker"}, {"class": "Marker"}]},
            {"name": "A2", "components": [{"class": "Marker"}], "children": [
                {"name": "A21", "components": [{"class": "Marker"}, {"class": "Probe"}, {"class": "Ticker"}]}]}]},
        {"name": "Hidden", "active": false, "components": [{"class": "Marker"}, {"class": "Probe"}, {"class": "Ticker"}]},
        {"name": "B", "components": [{"class": "Ticker"}, {"class": "Probe"}, {"class": "Marker"}]}]})");
    f.scenes.addScene("T", R"({"objects": [{"name": "C", "components": [{"class": "Marker"}, {"class": "Ticker"}]}]})");
    f.scenes.addPrefab("Spark", R"({"name": "Spark", "components": [{"class": "Marker"}, {"class": "Ticker"}],
        "children": [{"name": "SparkTail", "components": [{"class": "Marker"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    e.step();
    ASSERT_EQ(listedDrawing(e), walkedDrawing(e)) << "before the change";  // so any order kept from now is stale
    ASSERT_NE(e.findComponent<Probe>(), nullptr);
    GetParam().apply(e);
    e.step();  // starts what the change woke, frees what it destroyed
    EXPECT_EQ(listedDrawing(e), walkedDrawing(e));

    std::vector<std::string> ticks;
    Ticker::ticks = &ticks;
    e.step();
    Ticker::ticks = nullptr;
    EXPECT_EQ(ticks, walkedUpdaters(e));

    Component* first = nullptr;
    for (const auto* o : e.objects())
        if (!first && o->activeInHierarchy())
            for (const auto& c : o->components())
                if (!first && dynamic_cast<const Probe*>(c.get())) first = c.get();
    EXPECT_EQ(e.findComponent<Probe>(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ListsFollowTheTree,
    ::testing::Values(
        Change{"nothing changes", [](Engine&) {}},
        Change{"a child moves to another parent", [](Engine& e) { e.find("A1")->setParent(e.find("B")); }},
        Change{"a child becomes a root", [](Engine& e) { e.find("A21")->setParent(nullptr); }},
        Change{"a root moves under a later root", [](Engine& e) { e.find("A")->setParent(e.find("B")); }},
        Change{"a subtree is destroyed", [](Engine& e) { e.destroy(*e.find("A2")); }},
        Change{"the first root is destroyed", [](Engine& e) { e.destroy(*e.find("A")); }},
        Change{"a parent is hidden", [](Engine& e) { e.find("A")->setActive(false); }},
        Change{"a hidden object is shown", [](Engine& e) { named(e, "Hidden").setActive(true); }},
        Change{"an older object gets components at run time",
               [](Engine& e) {
                   e.find("A21")->add<Marker>();
                   e.find("A")->add<Probe>();
                   e.find("A")->add<Ticker>();
               }},
        Change{"a prefab is made under an object", [](Engine& e) { e.instantiate({"Spark"}, e.find("A1"), {}); }},
        Change{"a new root is made", [](Engine& e) { e.createObject("Late").add<Marker>(); }},
        Change{"another scene loads", [](Engine& e) { e.loadScene("T"); }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ComponentLists, TheFirstLiveComponentOfAClassIsTheOldestObjectsEvenWhenAddedLater) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [{"name": "Old"}, {"name": "New", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    ASSERT_EQ(e.findComponent<Probe>(), f.probe("New"));
    Probe& late = e.find("Old")->add<Probe>();
    EXPECT_EQ(e.findComponent<Probe>(), &late) << "objects count in creation order, not their components";
    e.destroy(*e.find("Old"));
    EXPECT_EQ(e.findComponent<Probe>(), f.probe("New")) << "gone at once, not at the end of the frame";
}

}  // namespace
