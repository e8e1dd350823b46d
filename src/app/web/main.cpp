// SPDX-License-Identifier: GPL-3.0-or-later
// pipit in a web page: the app on the page's canvas, its content in the page's file system (the
// page fetches it, the first screens' files first), its preferences kept by the page in the
// browser's storage. The page passes the query's options as the command line (--pref, --seed,
// --now, --verbose; --trace prints the trace to the console). One tab is one player: no lock.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClassList.h"
#include "app/CommandLine.h"
#include "app/MenuTreeFile.h"
#include "backend/web/WebApp.h"
#include "backend/web/WebUrlOpener.h"
#include "backend/common/AppSession.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "shell/MenuTree.h"

namespace {

// Where the page puts what it fetched, and the preference file it keeps in storage.
constexpr const char* kContentDir = "/pipit/content";
constexpr const char* kAssetsDir = "/pipit/assets";
constexpr const char* kPrefsFile = "/pipit/prefs/preferences.json";

// Made once and kept for the page's life: the browser runs the frames after main() returns.
struct Page {
    platform::ClassRegistry registry;
    std::unique_ptr<platform::WebApp> app;  // before the session: it owns the sound device
    platform::Log urlLog;
    std::optional<platform::WebUrlOpener> urls;
    std::unique_ptr<platform::AppSession> session;
};
Page* page = nullptr;

}  // namespace

extern "C" {

// The tab was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void pipit_set_hidden(int hidden) {
    if (page && page->app) page->app->setHidden(hidden != 0);
}

// Where an active object is on the canvas, in CSS pixels from the top-left: x, y, width, height
// into `out`; false when there is no such object. Tests tap through it as the harness does.
EMSCRIPTEN_KEEPALIVE int pipit_locate(const char* name, double* out, double cssScale) {
    if (!page || !page->session) return 0;
    platform::SceneObject* object = page->session->engine().find(name);
    if (!object) return 0;
    const platform::Rect r = page->session->ui().screenRectOf(*object);
    const double height = page->session->engine().screen().height;
    out[0] = r.x / cssScale;
    out[1] = (height - r.y - r.height) / cssScale;
    out[2] = r.width / cssScale;
    out[3] = r.height / cssScale;
    return 1;
}

// The scene on screen, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* pipit_scene() {
    static std::string name;
    name = page && page->session ? page->session->engine().activeSceneName() : "";
    return name.c_str();
}
}

int main(int argc, char** argv) {
    pipit::CommandLine cl;
    try {
        cl = pipit::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n";
        return 2;
    }
    cl.harness.contentDir = kContentDir;
    cl.harness.assetsDir = kAssetsDir;
    cl.harness.prefsFile = kPrefsFile;
    try {
        page = new Page;
        pipit::registerClasses(page->registry, pipit::MenuTreeFile::read(cl.harness.assetsDir / pipit::MenuTree::kFileName));
        page->app = std::make_unique<platform::WebApp>();
        page->session = std::make_unique<platform::AppSession>(page->registry, cl.harness, nullptr, nullptr);
        platform::AppSession& session = *page->session;
        page->urls.emplace(page->urlLog);
        session.engine().services().urls = &*page->urls;
        const bool verbose = cl.verbose;
        session.engine().log().addSink([verbose](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Info && !verbose) return;
            std::cerr << "[" << platform::logLevelName(level) << "] " << text << "\n";
        });
        page->urlLog.addSink([&session](platform::LogLevel level, const std::string& text) {
            session.engine().log().write(level, text);
        });
        if (!cl.harness.traceFile.empty())
            session.engine().trace().addSink([](const nlohmann::json& e) { std::cout << "pipit-trace " << e.dump() << "\n"; });
        page->app->attach(session.engine());
        session.useAudio(session.engine().audio());
        session.applyPreferences(cl.harness);
        session.boot();
        page->app->start([&session] { session.prefs().flush(); });
    } catch (const std::exception& e) {
        std::cerr << "pipit: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
