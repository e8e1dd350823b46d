// SPDX-License-Identifier: GPL-3.0-or-later
// A harness on the real content and assets for the menu tests: a fresh preference file per test
// (or a shared one for launch-after-launch cases), the real class list, helpers for the trace.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../app/AppHarness.h"
#include "platform/store/PreferenceStore.h"

namespace pipit::testing {

class MenuHarness {
public:
    // Prefs are written before boot, as a device that ran the app before would hold them.
    explicit MenuHarness(std::filesystem::path prefsFile, std::vector<std::pair<std::string, int32_t>> prefInts = {},
                         std::string now = "2025-03-10T09:00:00")
        : prefsFile_(std::move(prefsFile)) {
        registerAppClasses(registry_);
        platform::HarnessOptions options = appHarnessOptions(prefsFile_);
        options.prefInts = std::move(prefInts);
        options.now = std::move(now);
        h_ = std::make_unique<platform::Harness>(registry_, options);
    }

    platform::Harness& operator*() { return *h_; }
    platform::Harness* operator->() { return h_.get(); }
    void reset() { h_.reset(); }

    // The trace events of a kind whose `field` equals `value`.
    std::vector<nlohmann::json> events(const std::string& kind, const std::string& field,
                                       const nlohmann::json& value) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : h_->events(kind))
            if (e.value(field, nlohmann::json()) == value) out.push_back(e);
        return out;
    }
    // Plays, pauses and stops of the theme song, in order.
    std::vector<std::string> themeCalls() const {
        std::vector<std::string> out;
        for (const auto& e : events("sound", "name", "ThemeSong")) out.push_back(e["op"].get<std::string>());
        return out;
    }
    bool isActive(const std::string& object) { return h_->objectState(object)["active"].get<bool>(); }

private:
    platform::ClassRegistry registry_;
    std::filesystem::path prefsFile_;
    std::unique_ptr<platform::Harness> h_;
};

// Each test starts from a fresh install and leaves no file behind.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
        prefsFile_ = testPrefsFile();
        std::filesystem::remove(prefsFile_);
    }
    void TearDown() override { std::filesystem::remove(prefsFile_); }

    std::filesystem::path prefsFile_;
};

}  // namespace pipit::testing
