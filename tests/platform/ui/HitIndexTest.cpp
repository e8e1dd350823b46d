// SPDX-License-Identifier: GPL-3.0-or-later
// A hit test through the index answers what a walk over every object gives, in the same order, on
// random scenes as they change: objects moved, turned, scaled and re-laid out (themselves or an
// ancestor), shown and hidden, moved in the tree, made and destroyed, and the screen resized.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "UiScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace platform::testing {
namespace {

using Rng = std::mt19937;

float uniform(Rng& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
int pick(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

nlohmann::json randomBox(Rng& rng) {
    const float x = uniform(rng, 0, 0.9f), y = uniform(rng, 0, 0.9f);
    return {{"class", "RectTransform"},
            {"anchorMin", {x, y}},
            {"anchorMax", {std::min(1.0f, x + uniform(rng, 0, 0.4f)), std::min(1.0f, y + uniform(rng, 0, 0.4f))}},
            {"offsetMin", {uniform(rng, -40, 0), uniform(rng, -40, 0)}},
            {"offsetMax", {uniform(rng, 0, 40), uniform(rng, 0, 40)}},
            {"pivot", {uniform(rng, 0, 1), uniform(rng, 0, 1)}}};
}

// A tree of `count` objects under a canvas: most with a box, many with an image (some not taking
// hits), a few with a label that does, some turned or scaled, some inactive.
nlohmann::json randomTree(Rng& rng, int& count, int depth) {
    nlohmann::json children = nlohmann::json::array();
    const int n = depth == 0 ? 12 : pick(rng, 4);
    for (int i = 0; i < n && count > 0; ++i) {
        nlohmann::json components = nlohmann::json::array();
        if (pick(rng, 5) > 0) components.push_back(randomBox(rng));
        const int kind = pick(rng, 6);
        if (kind < 3) components.push_back({{"class", "Image"}, {"raycastTarget", kind > 0}});
        if (kind == 3) components.push_back({{"class", "Text"}, {"text", "a"}, {"raycastTarget", true}});
        nlohmann::json object = {{"name", "O" + std::to_string(count--)}, {"components", components}};
        if (pick(rng, 8) == 0) object["active"] = false;
        if (pick(rng, 3) == 0) object["rotation"] = {0, 0, uniform(rng, -60, 60)};
        if (pick(rng, 4) == 0) object["scale"] = {uniform(rng, 0.3f, 2), uniform(rng, 0.3f, 2), 1};
        if (depth < 3) object["children"] = randomTree(rng, count, depth + 1);
        children.push_back(object);
    }
    return children;
}

std::string randomScene(Rng& rng) {
    int count = 120;
    return nlohmann::json{{"objects",
                           {{{"name", "Recorder"}, {"components", {{{"class", "CallRecorder"}}}}},
                            {{"name", "Canvas"},
                             {"components", {{{"class", "Canvas"}}}},
                             {"children", randomTree(rng, count, 0)}}}}}
        .dump();
}

// The plain walk: every active object that takes hits, in drawing order, tested one by one.
std::vector<SceneObject*> walked(const Engine& engine, Vec2 point) {
    std::vector<SceneObject*> takers;
    for (SceneObject* o : engine.objects())
        if (o->activeInHierarchy() && UiTree::takesHits(*o)) takers.push_back(o);
    std::sort(takers.begin(), takers.end(), [](auto* a, auto* b) { return a->hierarchyRank() < b->hierarchyRank(); });
    std::vector<SceneObject*> hits;
    for (auto it = takers.rbegin(); it != takers.rend(); ++it)
        if (RectTransform::frameOf(**it).contains(point)) hits.push_back(*it);
    return hits;
}

// One random change of the scene, through the calls the components use.
void change(Rng& rng, Engine& engine) {
    auto objects = engine.objects();
    std::erase_if(objects, [](SceneObject* o) { return o->name() == "Canvas" || o->name() == "Recorder"; });
    if (objects.empty()) return;
    SceneObject& o = *objects[static_cast<size_t>(pick(rng, static_cast<int>(objects.size())))];
    auto* box = o.get<RectTransform>();
    switch (pick(rng, 10)) {
        case 0: o.setPosition({uniform(rng, -300, 300), uniform(rng, -300, 300), 0}); break;
        case 1: o.setRotation({0, 0, uniform(rng, -90, 90)}); break;
        case 2: o.setScale({uniform(rng, 0.2f, 3), uniform(rng, 0.2f, 3), 1}); break;
        case 3:
            if (box) box->translate({uniform(rng, -200, 200), uniform(rng, -200, 200)});
            break;
        case 4:
            if (box) box->setOffsets({uniform(rng, -100, 0), uniform(rng, -100, 0)}, {uniform(rng, 0, 100), uniform(rng, 0, 100)});
            break;
        case 5: o.setActive(!o.activeSelf()); break;
        case 6: {
            SceneObject& to = *objects[static_cast<size_t>(pick(rng, static_cast<int>(objects.size())))];
            bool inside = false;  // never under itself
            for (const SceneObject* p = &to; p; p = p->parent()) inside = inside || p == &o;
            if (!inside) o.setParent(&to);
            break;
        }
        case 7: {
            SceneObject& made = engine.createObject("Made", &o);
            made.add<RectTransform>().setAnchorMax({uniform(rng, 0.2f, 1), uniform(rng, 0.2f, 1)});
            made.add<Image>();
            break;
        }
        case 8: engine.destroy(o); break;
        case 9:
            if (pick(rng, 2) == 0)
                engine.screen().resize(pick(rng, 2) == 0 ? 1280 : 1920, pick(rng, 2) == 0 ? 720 : 1080);
            else
                engine.findComponent<Canvas>()->setReferenceResolution({uniform(rng, 800, 2400), uniform(rng, 600, 1400)});
            break;
    }
}

TEST(HitIndex, AnswersAsTheWalkOverEveryObjectOnRandomScenesAsTheyChange) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        UiScene scene(randomScene(rng));
        ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front());
        int differing = 0, hits = 0;
        for (int round = 0; round < 60; ++round) {
            // Changes sometimes pile up between tests, sometimes come one at a time, sometimes
            // within a frame the engine runs.
            for (int i = pick(rng, 4); i > 0; --i) change(rng, scene.engine());
            if (pick(rng, 3) == 0) scene.idle(1);
            for (int i = 0; i < 40; ++i) {
                const Vec2 point{uniform(rng, -100, 2020), uniform(rng, -100, 1180)};
                const auto expected = walked(scene.engine(), point);
                hits += static_cast<int>(expected.size());
                if (scene.ui().hitTest(point) != expected && differing++ < 3)
                    ADD_FAILURE() << "round " << round << " at (" << point.x << ", " << point.y << ")";
            }
        }
        // The scenes must have had things under the points, or the comparison proved little.
        EXPECT_GT(hits, 300);
    }
}

}  // namespace
}  // namespace platform::testing
