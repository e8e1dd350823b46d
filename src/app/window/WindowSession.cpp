// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowSession.h"

#include <iostream>

#include "backend/headless/ScenarioScript.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

namespace {

// Turns the command line into window options, then joins the window, the session, the URL opener
// and the optional bench and script into one running app. The constructor does all the wiring and
// ends by booting the first scene, so run() only has to drive frames. The session starts without a
// sound device or URL opener, and the constructor body fills both in before the boot. Bench and
// script share one driver slot in the window app.
std::filesystem::path audioConfig(const CommandLine& cl) { return cl.harness.contentDir / "alsoft.conf"; }

platform::WindowOptions windowOptions(const CommandLine& cl, const DataDirs& data) {
    platform::WindowOptions window;
    window.fullscreen = cl.fullscreen;
    // Without a size on the command line, width and height keep the defaults of WindowOptions and
    // the harness size is not used.
    if (cl.screenGiven) {
        window.width = cl.harness.screenWidth;
        window.height = cl.harness.screenHeight;
    }
    window.safeArea = cl.harness.safeArea;
    window.audioOut = cl.harness.audioOut;
    window.audioConfig = audioConfig(cl);
    window.icon = data.icon;
    window.appId = kDesktopId;
    return window;
}

}  // namespace

WindowSession::WindowSession(const platform::ClassRegistry& registry, const CommandLine& cl, const DataDirs& data,
                             std::chrono::steady_clock::time_point startedAt, const std::filesystem::path& raiseSocket,
                             const std::function<void(platform::Engine&)>& prepare)
    : app_(windowOptions(cl, data)), session_(registry, cl.harness, nullptr, nullptr) {
    if (!raiseSocket.empty()) {
        raiser_.emplace(raiseSocket, [this] { app_.raiseSoon(); });
        // A socket that cannot listen costs only the raising of the window; the launch goes on.
        if (!raiser_->listening())
            std::cerr << "pipit: a second launch will not bring this window to the front: " << raiser_->problem() << "\n";
    }
    // The driver before attach: a bench chooses the sound device.
    if (cl.benchFrames > 0) {
        bench_.emplace(platform::WindowBench::Options{cl.benchFrames, cl.benchScenes, cl.benchRedraw, cl.benchTaps,
                                                      audioConfig(cl), startedAt});
        app_.drive(*bench_);
    }
    // The schemes depend on a setting the session has read from app.json, so the opener cannot be
    // made before the session.
    urls_.emplace(urlLog_, platform::SystemUrlOpener::schemesFor(session_.config().setting("storePageUrl")));
    session_.engine().services().urls = &*urls_;
    prepare(session_.engine());
    urlLog_.addSink([this](platform::LogLevel level, const std::string& text) { session_.engine().log().write(level, text); });
    app_.attach(session_.engine());
    session_.useAudio(session_.engine().audio());  // the window's sound device, through the ducking
    session_.prefs().deferWrites();  // saved once the first frame shows, which they would delay
    // Has to come before the boot, because components such as SoundLevels read their preferences
    // as they wake.
    session_.applyPreferences(cl.harness);
    if (!cl.script.empty()) {
        script_.emplace(platform::ScenarioScript::load(cl.script), session_.ui(), std::cerr);
        // The bench already drives the app here, so it is given the script to follow and keeps its
        // place as driver.
        if (bench_) bench_->follow(*script_);
        else app_.drive(*script_);
    }
    // An empty name, from no script or from one without a leading start, makes boot() use the
    // launch scene of app.json.
    session_.boot(script_ ? script_->firstScene() : std::string());
}

int WindowSession::run() {
    const int code = app_.run([this] { session_.prefs().flush(); }, [this] { session_.prefs().flush(); });
    // A failure of the window wins over the script's result: window 0 and script 2 give 2, window
    // 1 and script 2 give 1.
    return code != 0 ? code : script_ ? script_->result() : 0;
}

}  // namespace pipit
