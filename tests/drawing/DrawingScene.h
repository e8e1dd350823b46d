// SPDX-License-Identifier: GPL-3.0-or-later
// Finger drawing through the harness on a small screen of its own: a 1024 x 1024 screen seen by an
// orthographic camera 3.2 world units high, so a screen pixel is 1/320 of a world unit and the
// centre of the screen is the world origin. Its interface has the bare page, a button, a picture
// and a label that take hits, a picture that does not, and a template marked MouseUIClickThrough.
// Strokes are made from the app's own stroke template.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {

// The drawing screen, with its stroke template. Elements are placed in fractions of the screen.
inline std::string drawingScene(const std::string& strokeTemplate = "Stroke") {
    auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"class": "Camera", "orthographicSize": 1.6}]},
      {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1024, 1024]}], "children": [
        {"name": "Page", "components": [{"class": "RectTransform"},
          {"class": "Image", "color": [1, 1, 1, 1], "raycastTarget": false}]},
        {"name": "Button", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.2, 0.2]},
          {"class": "Image", "color": [0.8, 0.8, 0.9, 1]},
          {"class": "Button", "bindings": [{"target": "LineDrawer", "operation": "Red"}]}]},
        {"name": "Picture", "components": [{"class": "RectTransform", "anchorMin": [0, 0.8], "anchorMax": [0.2, 1]},
          {"class": "Image", "color": [0.8, 0.8, 0.9, 1]}]},
        {"name": "Label", "components": [{"class": "RectTransform", "anchorMin": [0.8, 0], "anchorMax": [1, 0.2]},
          {"class": "Text", "text": "Hi", "raycastTarget": true}]},
        {"name": "Shadow", "components": [{"class": "RectTransform", "anchorMin": [0.8, 0.8], "anchorMax": [1, 1]},
          {"class": "Image", "color": [0, 0, 0, 0.2], "raycastTarget": false}]},
        {"name": "Template", "components": [{"class": "RectTransform", "anchorMin": [0.6, 0.6], "anchorMax": [0.8, 0.8]},
          {"class": "Image", "color": [0.8, 0.8, 0.9, 1]}, {"class": "MouseUIClickThrough"}]}]},
      {"name": "LineDrawer", "components": [{"class": "LineDrawer"}]}]})");
    scene["objects"][2]["components"][0]["linePrefab"] = strokeTemplate;
    return scene.dump();
}

class DrawingTest : public ActivityScreenTest {
protected:
    static constexpr float kPixelsPerUnit = 320;

    // The harness on the drawing screen "Drawing" (and any other scenes given), not yet started.
    platform::Harness& harness(const std::vector<std::pair<std::string, std::string>>& scenes = {{"Drawing", drawingScene()}}) {
        Options o;
        o.width = o.height = 1024;
        o.extraScenes = scenes;
        return harnessWith(o);
    }
    platform::Harness& drawing() {
        auto& h = harness();
        h.start("Drawing");
        return h;
    }

    // The screen pixel of a world point.
    static platform::Vec2 px(float x, float y) { return {512 + x * kPixelsPerUnit, 512 + y * kPixelsPerUnit}; }
    // Where the screen's elements are (fractions of the 1024-pixel screen).
    static platform::Vec2 at(float fx, float fy) { return {fx * 1024, fy * 1024}; }

    // A stroke from `from`, through each of `through`, lifted at the end.
    void stroke(platform::Vec2 from, const std::vector<platform::Vec2>& through) {
        h_->press(from);
        for (const auto& p : through) h_->move(p);
        h_->release();
    }

    nlohmann::json drawer() { return h_->inspect("LineDrawer"); }
    // The world points of a stroke's line, as (x, y) pairs.
    std::vector<std::pair<float, float>> points(const std::string& strokeName) {
        std::vector<std::pair<float, float>> out;
        const auto line = h_->inspect("LineRenderer", strokeName);
        for (const auto& p : line["positions"])
            out.emplace_back(p[0].get<float>(), p[1].get<float>());
        return out;
    }
    // The names of the live objects whose names begin with "Line", in creation order.
    std::vector<std::string> strokes() {
        std::vector<std::string> out;
        for (auto* o : h_->engine().objects())
            if (o->alive() && o->name().rfind("Line", 0) == 0 && o->name() != "LineDrawer") out.push_back(o->name());
        return out;
    }
    // Objects destroyed so far, in order.
    std::vector<std::string> destroyed() {
        std::vector<std::string> out;
        for (const auto& e : h_->events("destroy")) out.push_back(e["obj"].get<std::string>());
        return out;
    }
};

}  // namespace pipit::testing
