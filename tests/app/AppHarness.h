// SPDX-License-Identifier: GPL-3.0-or-later
// The app as it ships, in a harness: its classes with the operations of the built menu tree, its
// content and assets, and a preference file of the running test's own. What scene tests start from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../backend/headless/ContentBuild.h"
#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "backend/headless/Harness.h"
#include "shell/MenuTree.h"

namespace pipit::testing {

inline void registerAppClasses(platform::ClassRegistry& registry) {
    registerClasses(registry, MenuTreeFile::read(std::filesystem::path(PIPIT_ASSETS_DIR) / MenuTree::kFileName));
}

// A preference file named after the running test (and `tag`, for a test that keeps two); the process
// id keeps builds that run the suites at the same time apart.
inline std::filesystem::path testPrefsFile(const std::string& tag = {}) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name() + tag;
    for (char& c : name)
        if (c == '/') c = '-';
    return std::filesystem::temp_directory_path() / ("pipit-" + std::to_string(getpid()) + "-" + name + ".json");
}

// Options on the real content and assets, keeping the trace in memory for the test to read.
inline platform::HarnessOptions appHarnessOptions(const std::filesystem::path& prefsFile) {
    platform::HarnessOptions options;
    options.contentDir = PIPIT_CONTENT_DIR;
    options.assetsDir = PIPIT_ASSETS_DIR;
    options.prefsFile = prefsFile;
    options.keepTraceInMemory = true;
    return options;
}

// Each test starts from a fresh install and leaves no file behind.
class AppHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
        registerAppClasses(registry_);
        prefsFile_ = testPrefsFile();
        std::filesystem::remove(prefsFile_);
    }
    void TearDown() override {
        h_.reset();
        std::filesystem::remove(prefsFile_);
    }

    // The sound events of one owner class (a bank's class name, say) and operation ("" for every one).
    std::vector<nlohmann::json> sounds(const std::string& owner, const std::string& op = "play") const {
        std::vector<nlohmann::json> out;
        for (const auto& e : h_->events("sound"))
            if (e["owner"] == owner && (op.empty() || e["op"] == op)) out.push_back(e);
        return out;
    }

    platform::ClassRegistry registry_;
    std::filesystem::path prefsFile_;
    std::unique_ptr<platform::Harness> h_;
};

}  // namespace pipit::testing
