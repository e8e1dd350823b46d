// SPDX-License-Identifier: GPL-3.0-or-later
// pipit: boots the app in a window, or headless on a virtual clock for scripts and tests, or checks
// every scene of the content, or renders a screenshot after a script, or prints the sounds every
// class plays (for the content build) or the reference of every class.
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/ClassList.h"
#include "app/CommandLine.h"
#include "app/DataDirs.h"
#include "app/InstanceLock.h"
#include "app/MenuTreeFile.h"
#include "app/RaiseSocket.h"
#include "app/ScratchPreferences.h"
#include "backend/common/AppSession.h"
#include "backend/headless/Harness.h"
#include "backend/headless/ScenarioScript.h"
#ifdef PIPIT_HAVE_SDL
#include "app/window/WindowSession.h"
#include "backend/sdl/Screenshot.h"
#endif
#include "platform/core/ClassReference.h"
#include "platform/core/ClassRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "shell/MenuTree.h"

namespace {

// Warnings and errors; the [info] lines only with --verbose (the trace keeps them all).
void logToStderr(platform::Engine& engine, bool verbose) {
    engine.log().addSink([verbose](platform::LogLevel level, const std::string& text) {
        if (level == platform::LogLevel::Info && !verbose) return;
        std::cerr << "[" << platform::logLevelName(level) << "] " << text << "\n";
    });
}

// A seed drawn at launch is said, so a run that went wrong can be repeated with --seed.
void announceSeed(platform::Engine& engine, const pipit::CommandLine& cl) {
    if (!cl.seedGiven) engine.log().info("random seed " + std::to_string(cl.harness.seed));
}

int checkContent(const platform::ClassRegistry& registry, const platform::SessionOptions& options) {
    const auto problems = platform::AppSession::checkContent(registry, options);
    for (const auto& p : problems) std::cout << p << "\n";
    if (problems.empty()) std::cout << "content ok\n";
    return problems.empty() ? 0 : 1;
}

// Headless: the script's steps, or the launch scene for a while when there is no script.
int runHeadless(const platform::ClassRegistry& registry, const pipit::CommandLine& cl, const std::filesystem::path& screenshot) {
    platform::Harness harness(registry, cl.harness);
    logToStderr(harness.engine(), cl.verbose);
    announceSeed(harness.engine(), cl);
    int code = 0;
    if (cl.script.empty()) {
        harness.start();
        harness.wait(screenshot.empty() ? cl.headlessSeconds : 1.0);
        if (!harness.finish()) code = 1;
    } else {
        code = platform::ScenarioScript::load(cl.script).run(harness, std::cerr);
    }
#ifdef PIPIT_HAVE_SDL
    if (code == 0 && !screenshot.empty() && !platform::renderScreenshot(harness.engine(), screenshot)) code = 1;
#else
    if (!screenshot.empty()) {
        std::cerr << "pipit: this build has no window backend to render screenshots\n";
        code = 1;
    }
#endif
    return code;
}

// raiseSocket: where a second launch on the same preferences asks for this window; empty: nowhere.
int runWindow(const platform::ClassRegistry& registry, const pipit::CommandLine& cl, const pipit::DataDirs& data,
              std::chrono::steady_clock::time_point startedAt, const std::filesystem::path& raiseSocket) {
#ifndef PIPIT_HAVE_SDL
    (void)data;
    (void)startedAt;
    (void)raiseSocket;
    std::cerr << "pipit: this build has no window backend; running headless\n";
    return runHeadless(registry, cl, {});
#else
    pipit::WindowSession window(registry, cl, data, startedAt, raiseSocket, [&](platform::Engine& engine) {
        logToStderr(engine, cl.verbose);
        announceSeed(engine, cl);
    });
    return window.run();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    pipit::CommandLine cl;
    try {
        cl = pipit::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n" << pipit::CommandLine::usage();
        return 2;
    }
    if (cl.mode == pipit::CommandLine::Mode::Help) {
        std::cout << pipit::CommandLine::usage() << "\n" << pipit::CommandLine::help();
        return 0;
    }
    if (cl.mode == pipit::CommandLine::Mode::Version) {
        std::cout << "pipit " << PIPIT_VERSION << "\n";
        return 0;
    }
    const auto binaryDir = pipit::DataDirs::binaryDir(argv[0]);
    const auto data = pipit::DataDirs::find(binaryDir);
    if (cl.harness.contentDir.empty()) cl.harness.contentDir = data.content;
    if (cl.harness.assetsDir.empty()) cl.harness.assetsDir = data.assets;
    if (cl.harness.contentDir.empty() || cl.harness.assetsDir.empty()) {
        std::cerr << "pipit: no content found beside this binary (looked for " << pipit::DataDirs::searched(binaryDir)
                  << "); name it with --content DIR and --assets DIR\n";
        return 2;
    }

    // Only the child's app uses the real preferences unasked; any other run gets a fresh file of
    // its own unless --prefs names one.
    const bool childsApp = cl.mode == pipit::CommandLine::Mode::Window && cl.benchFrames == 0;
    std::optional<pipit::ScratchPreferences> scratch;
    if (!childsApp && cl.harness.prefsFile.empty()) {
        try {
            scratch.emplace();
        } catch (const std::exception& e) {
            std::cerr << "pipit: " << e.what() << "\n";
            return 2;
        }
        cl.harness.prefsFile = scratch->file();
    }

    // A run that keeps preferences is the only one on its file: a second copy would overwrite them.
    std::optional<pipit::InstanceLock> lock;
    std::filesystem::path raiseSocket;  // where the window listens for a second launch
    if (!scratch && (cl.mode == pipit::CommandLine::Mode::Window || cl.mode == pipit::CommandLine::Mode::Headless ||
                     cl.mode == pipit::CommandLine::Mode::Screenshot)) {
        const auto prefsFile = cl.harness.prefsFile.empty() ? platform::PreferenceStore::defaultPath() : cl.harness.prefsFile;
        lock.emplace(prefsFile);
        const bool window = cl.mode == pipit::CommandLine::Mode::Window;
        if (lock->heldElsewhere()) {
            // A second launch of the window brings the first one's to the front, as a desktop app does.
            if (window && pipit::RaiseSocket::ask(pipit::RaiseSocket::pathFor(prefsFile))) {
                std::cerr << "pipit: " << lock->problem() << "; brought its window to the front\n";
                return 0;
            }
            std::cerr << "pipit: " << lock->problem() << "; use that window, or close it first\n";
            return 1;
        }
        if (window && lock->held()) raiseSocket = pipit::RaiseSocket::pathFor(prefsFile);
        // A lock that cannot be made only because nothing may be written there guards nothing the
        // store could save; any other failure could let a second copy run on the same file.
        if (lock->refusesStart()) {
            std::cerr << "pipit: " << lock->problem() << "; not starting, so that no other copy can share "
                      << "these preferences (remove it, or name another file with --prefs)\n";
            return 1;
        }
    }

    try {
        platform::ClassRegistry registry;
        // The sounds come from the classes alone: listing them needs no content, which is made after.
        pipit::registerClasses(registry, cl.listsClasses()
                                             ? pipit::MenuTree()
                                             : pipit::MenuTreeFile::read(cl.harness.assetsDir / pipit::MenuTree::kFileName));
        switch (cl.mode) {
            case pipit::CommandLine::Mode::ListSounds: std::cout << registry.soundListing().dump(1) << "\n"; return 0;
            case pipit::CommandLine::Mode::ListClasses: {
                const platform::ClassReference reference(registry, pipit::kClassReferenceNote);
                std::cout << (cl.json ? reference.json().dump(1) + "\n" : reference.text());
                return 0;
            }
            case pipit::CommandLine::Mode::CheckContent: return checkContent(registry, cl.harness);
            case pipit::CommandLine::Mode::Headless: return runHeadless(registry, cl, {});
            case pipit::CommandLine::Mode::Screenshot: return runHeadless(registry, cl, cl.screenshot);
            case pipit::CommandLine::Mode::Window: return runWindow(registry, cl, data, startedAt, raiseSocket);
            case pipit::CommandLine::Mode::Help:
            case pipit::CommandLine::Mode::Version: return 0;  // answered before the content is looked for
        }
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
