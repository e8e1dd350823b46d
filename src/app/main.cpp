// pipit: boots the app in a window, or headless on a virtual clock for scripts and tests, or checks
// every scene of the content.
#include <iostream>
#include <string>
#include <vector>

#include "app/ClassList.h"
#include "app/CommandLine.h"
#include "platform/backend/headless/Harness.h"
#include "platform/backend/headless/ScenarioScript.h"
#include "platform/core/ClassRegistry.h"

namespace {

int checkContent(const platform::ClassRegistry& registry, const platform::HarnessOptions& options) {
    const auto problems = platform::Harness::checkContent(registry, options);
    for (const auto& p : problems) std::cout << p << "\n";
    if (problems.empty()) std::cout << "content ok\n";
    return problems.empty() ? 0 : 1;
}

int runHeadless(const platform::ClassRegistry& registry, const pipit::CommandLine& cl) {
    platform::Harness harness(registry, cl.harness);
    harness.engine().log().addSink([](platform::LogLevel level, const std::string& text) {
        std::cerr << "[" << platform::logLevelName(level) << "] " << text << "\n";
    });
    if (cl.script.empty()) {
        harness.start();
        harness.wait(cl.headlessSeconds);
        harness.finish();
        return 0;
    }
    return platform::ScenarioScript::load(cl.script).run(harness, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    pipit::CommandLine cl;
    try {
        cl = pipit::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n" << pipit::CommandLine::usage();
        return 2;
    }
    if (cl.harness.contentDir.empty()) cl.harness.contentDir = PIPIT_CONTENT_DIR;
    if (cl.harness.assetsDir.empty()) cl.harness.assetsDir = PIPIT_ASSETS_DIR;

    platform::ClassRegistry registry;
    pipit::registerClasses(registry);

    try {
        switch (cl.mode) {
            case pipit::CommandLine::Mode::CheckContent: return checkContent(registry, cl.harness);
            case pipit::CommandLine::Mode::Headless: return runHeadless(registry, cl);
            case pipit::CommandLine::Mode::Screenshot:
            case pipit::CommandLine::Mode::Window:
                std::cerr << "pipit: this build has no window backend; running headless\n";
                return runHeadless(registry, cl);
        }
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
