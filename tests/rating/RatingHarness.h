// Launches of the app for the rating tests: each launch is a new harness on the same preference
// file, started in a small main menu that carries the real menu controller, the rating panel and
// the rate-us popup prefabs, with the store addresses of content/app.json.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../app/AppHarness.h"
#include "GrownUpCheckKeys.h"
#include "platform/core/Random.h"
#include "platform/store/DateForm.h"
#include "platform/store/PreferenceStore.h"

namespace rating_test {

using namespace platform;

// The main menu as the rating sees it, with the grown-up check before the store, and a submenu to
// leave it for.
inline constexpr const char* kMenuScene = R"({"objects": [
    {"name": "MenuUIMngr", "components": [{"class": "MenuUIMngr", "ratePanel": "RatePanel"}]},
    {"prefab": "RatePanel"},
    {"prefab": "RateUsPopup"},
    {"prefab": "ParentalGate"}]})";
inline constexpr const char* kSubMenuScene = R"({"objects": [
    {"name": "MenuUIMngr", "components": [{"class": "MenuUIMngr", "ratePanel": "RatePanel"}]},
    {"name": "RatePanel"}]})";

// The decimal text of a local wall-clock time in the 64-bit date form, shifted by seconds.
inline std::string momentText(const std::string& localTime, int64_t shiftSeconds = 0) {
    const LocalTimeZone zone;
    const int64_t ticks = CivilTime::parse(localTime)->toTicks() + shiftSeconds * DateTime::TicksPerSecond;
    return DateForm::toText(DateForm::encode(DateTime(ticks, DateKind::Local), zone));
}

// A local wall-clock time shifted by seconds, in the harness' --now form.
inline std::string shiftedTime(const std::string& localTime, int64_t shiftSeconds) {
    return CivilTime::fromTicks(CivilTime::parse(localTime)->toTicks() + shiftSeconds * DateTime::TicksPerSecond).toString();
}

// A seed whose first draw from [0, 2) is `value`, so a test shows what a wrong draw would do.
inline uint64_t seedDrawingFirst(int value) {
    uint64_t seed = 1;
    while (Random(seed).range(0, 2) != value) ++seed;
    return seed;
}

struct Launch {
    std::string now;
    std::vector<std::pair<std::string, int32_t>> ints;
    std::vector<std::pair<std::string, std::string>> texts;
    uint64_t seed = 1;
    ReviewService* reviews = nullptr;  // empty: the desktop's, which has no store
};

class RatingTest : public pipit::testing::AppHarnessTest {
protected:
    void SetUp() override {
        AppHarnessTest::SetUp();
        ASSERT_EQ(appConfig.load(std::filesystem::path(PIPIT_CONTENT_DIR) / "app.json"), "");
    }

    // A new process on the stored preferences, started in the main menu (or another scene).
    Harness& launch(const Launch& l, const std::string& scene = "MainMenu") {
        h_.reset();
        // The menu scenes are this file's own: only the prefabs of the real content.
        HarnessOptions options = pipit::testing::appHarnessOptions(prefsFile_);
        options.contentDir.clear();
        options.now = l.now;
        options.prefInts = l.ints;
        options.prefTexts = l.texts;
        options.seed = l.seed;
        h_ = std::make_unique<Harness>(registry_, options);
        h_->scenes().addPrefabDir(std::filesystem::path(PIPIT_CONTENT_DIR) / "prefabs");
        h_->scenes().addScene("MainMenu", kMenuScene);
        h_->scenes().addScene("Food_SubMenu", kSubMenuScene);
        h_->config().settings = appConfig.settings;
        if (l.reviews) h_->engine().services().reviews = l.reviews;
        h_->engine().log().addSink([this](LogLevel level, const std::string& text) { logLines.push_back({level, text}); });
        logLines.clear();
        h_->start(scene);
        return *h_;
    }

    bool shown(const std::string& object) { return h_->objectState(object)["activeInHierarchy"].get<bool>(); }
    // Passes the grown-up check that is showing.
    void answerRight() { pipit::testing::typeNumber(*h_, pipit::testing::askedNumber(*h_)); }
    // Leaves the main menu and comes back: one more start of it in the same process.
    void restartMenu() {
        h_->load("Food_SubMenu");
        h_->load("MainMenu");
    }
    std::vector<std::string> logged(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : logLines)
            if (l == level) out.push_back(text);
        return out;
    }
    std::string stored(const std::string& key) const { return PreferenceStore(prefsFile_, h_->engine().log()).getString(key); }
    int32_t storedInt(const std::string& key) const { return PreferenceStore(prefsFile_, h_->engine().log()).getInt(key); }

    AppConfig appConfig;
    std::vector<std::pair<LogLevel, std::string>> logLines;
};

}  // namespace rating_test
