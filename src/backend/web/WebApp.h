// SPDX-License-Identifier: GPL-3.0-or-later
// The page backend: the same SDL drawing, pointer and OpenAL code as the window, driven by the
// browser. The browser calls a frame at each display refresh (requestAnimationFrame) and the app
// never blocks: while nothing can change for a while the loop is paused and a timer, or any input,
// starts it again, as the window sleeps. The canvas fills the page at the device's pixel ratio
// and the page's safe-area insets become the screen's safe area. There are no threads: pictures
// and clips decode on the main thread, a scene's urgent ones as it is shown and the rest a few at a
// time between frames. A scene whose files have not arrived yet waits, with the page showing a
// progress indicator, until they have. A hidden tab holds time and sound and flushes preferences.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPointerInput.h"

namespace platform {

class Engine;
class FramePresenter;
class HeadlessAudioDevice;
class OpenAlAudioDevice;
class SdlPainter;
class WaitingAudioDevice;

class WebApp {
public:
    // Takes the page's canvas ("#canvas") and its renderer. Throws std::runtime_error naming what
    // SDL could not do. Outlives the engine it runs: the engine's voices belong to its sound device.
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // The canvas's size and safe area into engine.screen(), the sound device into its services.
    void attach(Engine& engine);
    // Hands the frames to the browser and returns; they run for the page's life.
    void start(std::function<void()> flush);

    // The page became hidden or visible again (the tab was switched away or back).
    void setHidden(bool hidden);
    // Files the scene now showing needs that are not on the page yet (empty while none are).
    const std::vector<std::string>& waitingFor() const { return waitingFor_; }

private:
    using Clock = std::chrono::steady_clock;

    static void frameThunk(void* self);
    static int wakeOnEvent(void* self, SDL_Event* event);
    void frame();
    void handle(const SDL_Event& event);
    void updateScreen();
    void stepFrame();
    // The files of the scene's pictures and clips that have not arrived; asks the page for them.
    std::vector<std::string> missingFiles() const;
    // Shows the scene once its files are here; false while it waits for them.
    bool sceneReady();
    void sleep(int64_t frames);
    void wake();
    void decodeBetweenFrames(Clock::time_point frameStart);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FramePresenter> presenter_;
    DecodePool pool_{0};  // before what decodes on it, so it goes after them
    Engine* engine_ = nullptr;
    std::unique_ptr<OpenAlAudioDevice> openal_;
    std::unique_ptr<HeadlessAudioDevice> silent_;
    std::unique_ptr<WaitingAudioDevice> waiting_;  // in front of either, for clips still on their way
    std::unique_ptr<SdlPainter> painter_;
    SdlPointerInput pointer_;
    std::function<void()> flush_;
    Clock::time_point due_;
    int64_t quiet_ = 0;
    bool repaint_ = true;
    bool rescaled_ = false;
    bool pressedOrReleased_ = false;
    bool hidden_ = false;
    bool sleeping_ = false;
    long wakeTimer_ = 0;
    bool prepared_ = false;  // the scene's pictures are loaded (or on their way)
    std::string scene_;      // the scene whose pictures are loaded
    std::vector<std::string> waitingFor_;
};

}  // namespace platform
