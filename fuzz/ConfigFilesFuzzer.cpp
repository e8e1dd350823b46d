// SPDX-License-Identifier: GPL-3.0-or-later
// The three files that set a session up, as a broken or hostile content folder would hold them:
// app.json, the assets' manifest.json and menu-tree.json, separated in the input by lines "----".
// Each is written into a content and an assets folder that otherwise hold the app's own scenes,
// prefabs, pictures, clips and fonts; the classes are registered from the menu tree and a session
// boots and runs a few seconds. A file is refused with an error naming it, or the app runs;
// nothing in them crashes it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "backend/headless/Harness.h"
#include "platform/os/FileSystem.h"
#include "shell/MenuTree.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

struct Folders {
    fs::path content;
    fs::path assets;

    Folders() {
        const fs::path shm = "/dev/shm";
        const fs::path root = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
                              ("pipit-fuzz-config-" + std::to_string(FileSystem::processId()));
        fs::remove_all(root);
        content = root / "content";
        assets = root / "assets";
        fs::create_directories(content);
        fs::create_directories(assets);
        for (const char* dir : {"scenes", "prefabs"}) fs::create_directory_symlink(fs::path(PIPIT_CONTENT_DIR) / dir, content / dir);
        for (const auto& entry : fs::directory_iterator(PIPIT_ASSETS_DIR)) {
            const auto name = entry.path().filename().string();
            if (name != "manifest.json" && name != pipit::MenuTree::kFileName) fs::create_symlink(entry.path(), assets / name);
        }
    }
};

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders folders;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t at = i < 2 ? input.find("\n----\n", start) : std::string::npos;
        parts[i] = input.substr(std::min(start, input.size()), at == std::string::npos ? std::string::npos : at - start);
        start = at == std::string::npos ? input.size() : at + 6;
    }
    write(folders.content / "app.json", parts[0]);
    write(folders.assets / "manifest.json", parts[1]);
    write(folders.assets / pipit::MenuTree::kFileName, parts[2]);

    ClassRegistry registry;
    try {
        pipit::registerClasses(registry, pipit::MenuTreeFile::read(folders.assets / pipit::MenuTree::kFileName));
    } catch (const pipit::MenuTreeError& e) {
        FUZZ_CHECK(std::string(e.what()).find(pipit::MenuTree::kFileName) != std::string::npos);
        return 0;
    }
    HarnessOptions options;
    options.contentDir = folders.content;
    options.assetsDir = folders.assets;
    options.prefsFile = folders.content.parent_path() / "preferences.json";
    options.traceFile = "/dev/null";
    options.now = "2025-03-10T09:00:00";
    try {
        Harness h(registry, options);
        h.start();
        h.wait(3);
    } catch (const HarnessError& e) {
        const std::string what = e.what();
        FUZZ_CHECK(!what.empty());  // refused, with a reason
    }
    return 0;
}
