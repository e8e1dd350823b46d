// Alphabet and number screens through the harness, on the real content and assets: the authored
// scenes, and small screens of a test's own on the real ActivityFrame, Key and Option prefabs
// (frameScene). Reads back what the screen said and showed from the trace.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../platform/backend/headless/ContentBuild.h"
#include "app/ClassList.h"
#include "platform/backend/headless/Harness.h"
#include "shell/MenuTree.h"

namespace pipit::testing {

namespace fs = std::filesystem;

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

class ActivityScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
        registerClasses(registry_, MenuTree::load(fs::path(PIPIT_ASSETS_DIR) / MenuTree::kFileName));
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        prefsFile_ = fs::temp_directory_path() / ("pipit-activity-" + std::to_string(getpid()) + "-" + name + ".json");
        fs::remove(prefsFile_);
    }
    void TearDown() override {
        h_.reset();
        if (!prefsFile_.empty()) fs::remove(prefsFile_);
    }

    // A harness on the real content, with any scenes given here (which replace authored ones of the
    // same name); `seed` fixes the random draws.
    platform::Harness& harness(const std::vector<std::pair<std::string, std::string>>& extraScenes = {},
                               std::optional<uint64_t> seed = {}) {
        platform::HarnessOptions options;
        options.contentDir = PIPIT_CONTENT_DIR;
        options.assetsDir = PIPIT_ASSETS_DIR;
        options.prefsFile = prefsFile_;
        if (seed) options.seed = *seed;
        h_ = std::make_unique<platform::Harness>(registry_, options);
        for (const auto& [name, text] : extraScenes) h_->scenes().addScene(name, text);
        errors_.clear();
        h_->engine().log().addSink([this](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Error) errors_.push_back(text);
        });
        return *h_;
    }

    // The sound events of one owner class (a bank's class name, say), optionally of one operation.
    std::vector<nlohmann::json> sounds(const std::string& owner, const std::string& op = "play") const {
        std::vector<nlohmann::json> out;
        for (const auto& e : h_->events("sound"))
            if (e["owner"] == owner && (op.empty() || e["op"] == op)) out.push_back(e);
        return out;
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
    double now() { return h_->engine().clock().time(); }
    // Errors the app logged in this harness.
    const std::vector<std::string>& loggedErrors() const { return errors_; }

    platform::ClassRegistry registry_;
    fs::path prefsFile_;
    std::unique_ptr<platform::Harness> h_;
    std::vector<std::string> errors_;
};

}  // namespace pipit::testing
