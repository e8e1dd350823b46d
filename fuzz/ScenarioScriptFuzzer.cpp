// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario script's text. It is read whole or refused with the file and line; every step read
// has a known verb and numbers the harness can use. A script that reads and plays for no more than
// half a minute is then run, on the real content through the headless harness: a step it cannot
// carry out ends it with the line, and none crashes the app.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include <filesystem>
#include <sstream>

#include "FuzzCheck.h"
#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "backend/headless/Harness.h"
#include "backend/headless/ScenarioScript.h"
#include "platform/os/FileSystem.h"
#include "shell/MenuTree.h"

namespace {

constexpr double kLongestRun = 30;

struct App {
    platform::ClassRegistry registry;
    platform::HarnessOptions options;
    App() {
        pipit::registerClasses(registry, pipit::MenuTreeFile::read(std::filesystem::path(PIPIT_ASSETS_DIR) / pipit::MenuTree::kFileName));
        options.contentDir = PIPIT_CONTENT_DIR;
        options.assetsDir = PIPIT_ASSETS_DIR;
        const std::filesystem::path shm = "/dev/shm";
        options.prefsFile = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                            ("pipit-fuzz-script-" + std::to_string(platform::FileSystem::processId())) / "preferences.json";
        options.traceFile = "/dev/null";
        options.now = "2025-03-10T09:00:00";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ScenarioScript;
    static const std::set<std::string> verbs = {"start", "wait",  "tap",  "press", "move",    "release", "swipe",
                                                "tapop", "call",  "load", "inspect", "object", "quit"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScenarioScript script;
    try {
        script = ScenarioScript::parse(text, "fuzz.txt");
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.txt:", 0) == 0);
        return 0;
    }
    for (const auto& step : script.steps()) {
        FUZZ_CHECK(verbs.contains(step.verb));
        for (size_t i = 0; i < step.numbers.size(); ++i) {
            const double n = step.numbers[i];
            FUZZ_CHECK(std::isfinite(n));
            const bool duration = (step.verb == "wait" && i == 0) || (step.verb == "swipe" && i == 4);
            if (duration) FUZZ_CHECK(n >= 0 && n <= platform::Harness::kMaxWaitSeconds);
            else FUZZ_CHECK(std::fabs(n) <= std::numeric_limits<float>::max());
        }
        if (step.verb == "wait") FUZZ_CHECK(step.numbers.size() == 1);
        if (step.verb == "swipe") FUZZ_CHECK(step.numbers.size() == 5);
        if (step.verb == "press" || step.verb == "move") FUZZ_CHECK(step.numbers.size() == 2);
    }
    double playing = 0;
    for (const auto& step : script.steps()) {
        if (step.verb == "wait") playing += step.numbers[0];
        if (step.verb == "swipe") playing += step.numbers[4];
    }
    if (playing > kLongestRun) return 0;
    static App app;
    std::ostringstream errors;
    platform::Harness harness(app.registry, app.options);
    const int code = script.run(harness, errors);
    FUZZ_CHECK(code == 0 || code == 1 || (code == 2 && errors.str().rfind("fuzz.txt:", 0) == 0));
    return 0;
}
