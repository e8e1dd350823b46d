// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the content beside the binary: an installed prefix, a build tree, or nothing.
#include "app/DataDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "../platform/store/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

// Checks how pipit::DataDirs gets from the folder of the binary to the content, assets and icon.
// The parameterised test plants a LayoutCase's files under a temporary root, calls find on the
// binary's folder there and compares the resulting paths with the row's, all of them relative to
// that root. Two plain tests then cover binaryDir for the running process and the text that
// searched produces.
struct LayoutCase {
    const char* name;
    std::vector<const char*> files;  // made under the root
    const char* binaryDir;           // the binary's folder under the root
    const char* content;             // expected under the root; null: nothing found
    // Read only when content is set, as the test returns before using them otherwise; rows that
    // expect nothing leave both null.
    const char* assets;
    const char* icon;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class DataDirsLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DataDirsLayout, FindsTheContentBesideTheBinary) {
    const LayoutCase& c = GetParam();
    platform::testing::TemporaryDirectory root;
    for (const char* file : c.files) {
        fs::create_directories((root.path() / file).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before find looks for it.
        std::ofstream(root.path() / file) << "{}";
    }
    // An installed binary's folder holds none of the planted files and would not exist yet. Where
    // it does, as with "build", this call does nothing.
    fs::create_directories(root.path() / c.binaryDir);
    const auto found = pipit::DataDirs::find(root.path() / c.binaryDir);
    if (!c.content) {
        EXPECT_FALSE(found.found());
        EXPECT_EQ(found.content, fs::path());
        return;
    }
    ASSERT_TRUE(found.found());
    EXPECT_EQ(found.content, root.path() / c.content);
    EXPECT_EQ(found.assets, root.path() / c.assets);
    // No row plants the icon file, so the path is expected whether or not the picture exists.
    EXPECT_EQ(found.icon, root.path() / c.icon);
}

// The installed layout is reached by going up from the binary's folder: usr/bin leads to
// usr/share/pipit/content. One row plants app.json in both layouts to fix which wins, and the last
// shows that a content folder counts only with app.json in it. Row names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DataDirsLayout,
    ::testing::Values(
        LayoutCase{"InstalledPrefix",
                   {"usr/share/pipit/content/app.json", "usr/share/pipit/assets/manifest.json"},
                   "usr/bin",
                   "usr/share/pipit/content",
                   "usr/share/pipit/assets",
                   "usr/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png"},
        LayoutCase{"BuildTree",
                   {"build/content/app.json", "build/assets/manifest.json"},
                   "build",
                   "build/content",
                   "build/assets",
                   "build/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png"},
        // Content is what decides: the assets may be missing, the session then says so.
        LayoutCase{"BuildTreeBeforeTheContentBuild",
                   {"build/content/app.json"},
                   "build",
                   "build/content",
                   "build/assets",
                   "build/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png"},
        LayoutCase{"InstalledWinsOverAStrayContentFolder",
                   {"opt/share/pipit/content/app.json", "opt/bin/content/app.json"},
                   "opt/bin",
                   "opt/share/pipit/content",
                   "opt/share/pipit/assets",
                   "opt/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png"},
        LayoutCase{"ABinaryAlone", {}, "somewhere/bin", nullptr, nullptr, nullptr},
        LayoutCase{"AContentFolderWithoutAppJson", {"build/content/scenes/MainMenu.json"}, "build", nullptr, nullptr,
                   nullptr}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(DataDirs, TheBinarysFolderIsWhereTheRunningBinaryIs) {
    // The argument is a name that matches nothing, so the right folder can come only from the
    // running process itself.
    const auto dir = pipit::DataDirs::binaryDir("ignored");
    // Ties this test to the file name of the test executable; renaming that target means changing
    // it here.
    EXPECT_TRUE(fs::is_regular_file(dir / "pipit_tests")) << dir << " should hold the test binary";
}

TEST(DataDirs, WhatWasSearchedNamesBothLayouts) {
    // Works on the path as text: from /opt/pipit/bin the installed layout is a sibling of bin,
    // under /opt/pipit/share, and the build layout is inside bin.
    const std::string searched = pipit::DataDirs::searched("/opt/pipit/bin");
    EXPECT_NE(searched.find("/opt/pipit/share/pipit/content/app.json"), std::string::npos) << searched;
    EXPECT_NE(searched.find("/opt/pipit/bin/content/app.json"), std::string::npos) << searched;
}

}  // namespace
