// SPDX-License-Identifier: GPL-3.0-or-later
// The app in a window, made in the one order that works: the window first (it opens the sound card
// while the content loads), the bench steering it if asked, the session and the URL opener made
// from its settings, the window's screen and sound attached, the preferences applied, then the
// script, if any, and the boot at its first scene.
//
//   pipit::WindowSession window(registry, cl, data, startedAt, raiseSocket, [&](platform::Engine& e) { ... });
//   return window.run();
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "app/CommandLine.h"
#include "app/DataDirs.h"
#include "app/RaiseSocket.h"
#include "app/window/WindowScript.h"
#include "backend/common/AppSession.h"
#include "backend/sdl/SdlWindowApp.h"
#include "backend/sdl/WindowBench.h"
#include "platform/core/Log.h"
#include "platform/services/SystemUrlOpener.h"

namespace pipit {

class WindowSession {
public:
    // `prepare` sees the engine as soon as it exists, before anything is attached to it (the log's
    // sinks, so that the window's own messages reach them). `raiseSocket`: where a second launch on
    // the same preferences asks for this window; empty: nowhere. Throws what the session, the window
    // or the script throws on bad content.
    WindowSession(const platform::ClassRegistry& registry, const CommandLine& cl, const DataDirs& data,
                  std::chrono::steady_clock::time_point startedAt, const std::filesystem::path& raiseSocket,
                  const std::function<void(platform::Engine&)>& prepare);

    // Runs frames until the window is closed or the bench or script is done: the exit code, the
    // script's when the window itself ended well.
    int run();

    platform::AppSession& session() { return session_; }

private:
    // Members in the order they are made; each one after those it uses, so they go in reverse.
    platform::SdlWindowApp app_;  // before the session: it owns the sound device
    std::optional<RaiseSocket> raiser_;  // after the window, so it stops asking before the window goes
    std::optional<platform::WindowBench> bench_;
    platform::Log urlLog_;
    std::optional<platform::SystemUrlOpener> urls_;  // outlives the session, made from its settings
    platform::AppSession session_;
    std::optional<platform::WindowScript> script_;
};

}  // namespace pipit
