// SPDX-License-Identifier: GPL-3.0-or-later
// Alphabet and number screens through the harness, on the real content and assets: the authored
// scenes, and small screens of a test's own on the real ActivityFrame, Key and Option prefabs
// (frameScene). Reads back what the screen said and showed from the trace.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../app/AppHarness.h"

namespace pipit::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A screen on the real frame prefab: `frame` is the component of its "UIMngr" object, `content`
// the activity's objects, `coverShown` whether the intro cover is up when it opens.
inline std::string frameScene(const nlohmann::json& frame, const nlohmann::json& content = nlohmann::json::array(),
                              bool coverShown = true, const nlohmann::json& caseSwitch = nlohmann::json::array()) {
    const nlohmann::json params = {
        {"frame", frame}, {"content", content}, {"coverShown", coverShown}, {"caseSwitch", caseSwitch}};
    return nlohmann::json{{"objects", {{{"prefab", "ActivityFrame"}, {"params", params}}}}}.dump();
}

// A plain named object with an image and a bounce, as the activities find by name.
inline nlohmann::json pictureObject(const std::string& name, const std::string& picture = "letters/A") {
    return nlohmann::json::parse(R"({"name": ")" + name + R"(", "components": [
        {"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [-100, -100], "offsetMax": [100, 100]},
        {"class": "Image", "picture": ")" + picture + R"(", "raycastTarget": false},
        {"class": "Animation", "clips": [{"name": "LetterSelectAnimation 2", "length": 0.5, "tracks": [
          {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.25, 1.2, 1.2, 1], [0.5, 1, 1, 1]]}]}]}]})");
}

// Something that happened at a time: a sound said, a picture shown, a clip played.
// The catalog's screens of the given frames, in menu order, read from the real menu tree: a test
// over "every alphabet screen" follows the catalog instead of listing its activities again.
inline std::vector<std::string> catalogScreens(std::initializer_list<MenuTree::Frame> frames) {
    std::vector<std::string> out;
    const auto tree = MenuTreeFile::readFrom(PIPIT_ASSETS_DIR);
    for (const auto& a : tree.activities())
        if (std::find(frames.begin(), frames.end(), a.frame) != frames.end()) out.push_back(a.scene);
    return out;
}

struct Timed {
    double t;
    std::string what;
};

inline std::ostream& operator<<(std::ostream& out, const Timed& e) { return out << e.what << " at " << e.t; }

// The events match the expected ones in order, each within a millisecond of `start` + its time
// (the trace writes times to the millisecond).
inline ::testing::AssertionResult timeline(const std::vector<Timed>& actual, const std::vector<Timed>& expected,
                                           double start = 0) {
    auto list = [](const std::vector<Timed>& events, double offset) {
        std::string text;
        for (const auto& e : events) text += "\n  " + e.what + " at " + std::to_string(e.t + offset);
        return text;
    };
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].what == expected[i].what && std::abs(actual[i].t - (start + expected[i].t)) < 0.0015;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected" << list(expected, start) << "\nbut got" << list(actual, 0);
}

class ActivityScreenTest : public AppHarnessTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    struct Options {
        std::optional<uint64_t> seed;
        int width = 1920;
        int height = 1080;
        std::vector<std::pair<std::string, int32_t>> prefs;
        std::string now;  // YYYY-MM-DDTHH:MM:SS; empty: the system clock
        std::vector<std::pair<std::string, std::string>> extraScenes;  // replacing authored ones of the same name
    };

    // A harness on the real content, not yet started, collecting the error lines it logs.
    platform::Harness& harnessWith(const Options& o) {
        platform::HarnessOptions options = appHarnessOptions(prefsFile_);
        if (o.seed) options.seed = *o.seed;
        options.screenWidth = o.width;
        options.screenHeight = o.height;
        options.prefInts = o.prefs;
        options.now = o.now;
        h_ = std::make_unique<platform::Harness>(registry_, options);
        for (const auto& [name, text] : o.extraScenes) h_->scenes().addScene(name, text);
        errors_.clear();
        h_->engine().log().addSink([this](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Error) errors_.push_back(text);
        });
        return *h_;
    }
    // The same with any scenes given here; `seed` fixes the random draws.
    platform::Harness& harness(const std::vector<std::pair<std::string, std::string>>& extraScenes = {},
                               std::optional<uint64_t> seed = {}) {
        Options o;
        o.seed = seed;
        o.extraScenes = extraScenes;
        return harnessWith(o);
    }

    // The names played by one owner, in order.
    std::vector<std::string> names(const std::string& owner, const std::string& op = "play") const {
        std::vector<std::string> out;
        for (const auto& e : sounds(owner, op)) out.push_back(e["name"].get<std::string>());
        return out;
    }
    // (time, value) of every change of an object's active flag.
    std::vector<std::pair<double, bool>> activeChanges(const std::string& object) const {
        std::vector<std::pair<double, bool>> out;
        for (const auto& e : h_->events("active"))
            if (e["obj"] == object) out.emplace_back(e["t"].get<double>(), e["value"].get<bool>());
        return out;
    }
    bool active(const std::string& object) { return h_->objectState(object)["active"].get<bool>(); }
    // What a bank said (by record name, leaving out the buttons' clicks), from `since` on.
    std::vector<Timed> said(const std::string& bank = "AlphabetAudioManager", double since = 0) const {
        std::vector<Timed> out;
        for (const auto& e : sounds(bank))
            if (e["t"].get<double>() >= since - 0.0005 && e["name"] != "Click")
                out.push_back({e["t"].get<double>(), e["name"].get<std::string>()});
        return out;
    }
    // The pictures an object was given, from `since` on.
    std::vector<Timed> shown(const std::string& object, double since = 0) const {
        std::vector<Timed> out;
        for (const auto& e : h_->events("image"))
            if (e["obj"] == object && e["t"].get<double>() >= since - 0.0005)
                out.push_back({e["t"].get<double>(), e["picture"].is_null() ? std::string() : e["picture"].get<std::string>()});
        return out;
    }
    // The clips played, as "object:clip", from `since` on.
    std::vector<Timed> played(double since = 0) const {
        std::vector<Timed> out;
        for (const auto& e : h_->events("anim"))
            if (e["op"] == "play" && e["t"].get<double>() >= since - 0.0005)
                out.push_back({e["t"].get<double>(), e["obj"].get<std::string>() + ":" + e["clip"].get<std::string>()});
        return out;
    }
    // The time of the last event of the trace: what a tap or call just did happened then.
    double lastEventTime() const { return h_->events().empty() ? 0 : h_->events().back()["t"].get<double>(); }
    nlohmann::json field(const std::string& className, const std::string& name) { return h_->inspect(className)[name]; }
    double now() { return h_->engine().clock().time(); }
    // Errors the app logged in this harness.
    const std::vector<std::string>& loggedErrors() const { return errors_; }

    std::vector<std::string> errors_;
};

}  // namespace pipit::testing
