// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend: an SDL2 window with an accelerated, vsync'd renderer (software when there is
// none), the engine stepped at a steady 60 frames per second of real time in the engine's frame
// order (input -> engine.step() -> drawing), mouse and fingers as the engine's pointer, and sound
// through OpenAL Soft (silent while the machine has no sound device, which it looks for every two
// seconds and moves to when one appears; back to silence if the device goes). A frame that shows
// what the last one showed is not drawn again, and one that changes is repainted only where it
// changed.
// Between frames the app sleeps until the next is due or input comes; a press or a release is
// answered at once. Hidden or minimised, the app does no work and holds its sound; the preference
// store is flushed then and on quit. The keys a desktop user expects: Esc leaves full screen, F11
// enters or leaves it, Ctrl+Q quits (as closing the window does); the arrows and Space press the
// buttons app.json names for them. A second launch brings the window to the front (raiseSoon).
//
//   SdlWindowApp window(options);   // before the engine, so it outlives every voice
//   window.drive(bench);            // a bench or a script steering the run, if any (WindowDriver.h)
//   ... make the engine (and its UI input phase) ...
//   window.attach(engine);          // screen size, safe area and sound device, before boot
//   engine.boot(...);
//   return window.run([&] { prefs.flush(); }, [&] { ...once the first frame shows... });
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPointerInput.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
class FramePresenter;
class HeadlessAudioDevice;
class OpenAlAudioDevice;
class SdlPainter;
class SoundCardOpening;
class WindowDriver;
class SwitchableAudioDevice;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<Rect> safeArea;     // a simulated notch (pixels, origin bottom-left); else the window
    std::filesystem::path audioOut;   // mix the sound into this WAV instead of playing it
    std::filesystem::path audioConfig;  // OpenAL Soft's settings for the sound card (its mixing period)
    std::filesystem::path icon;       // the window's icon (a PNG); empty: none
    std::string appId;                // the desktop entry's name, so the desktop matches the window to it
};

class SdlWindowApp {
public:
    // Opens the window and its renderer. Throws std::runtime_error naming what SDL could not do.
    // The app must outlive the engine it runs: the engine's voices belong to its sound device.
    explicit SdlWindowApp(WindowOptions options);
    ~SdlWindowApp();
    SdlWindowApp(const SdlWindowApp&) = delete;
    SdlWindowApp& operator=(const SdlWindowApp&) = delete;

    // Lets the driver steer the run; call before attach when it chooses the sound device.
    void drive(WindowDriver& driver) { driver_ = &driver; }
    // Puts the window's size and safe area into engine.screen() and the sound device into its
    // services. Call before the engine boots, so the first scene is laid out for this window.
    // Throws std::runtime_error when --audio-out cannot be written.
    void attach(Engine& engine);
    // Runs frames until the window is closed (or the driver is done); returns the exit code: 1
    // when the --audio-out recording could not be finished. `shown` is called once, after the
    // first frame is on screen.
    int run(const std::function<void()>& flush, const std::function<void()>& shown = {});

    // Brings the window to the front, restored if it was minimised, once the run sees the request
    // (at once, even while the app sleeps). Safe to call from any thread: a second launch's request
    // arrives on a thread of its own.
    void raiseSoon();

    // The renderer's name ("opengl", "software", ...) and whether it waits for the display; a
    // driver's report carries it.
    std::string rendererName() const;
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
    // Whether the window shows the icon it was given.
    bool hasIcon() const { return iconProblem_.empty() && !options_.icon.empty(); }

private:
    bool handle(const SDL_Event& event);  // false: quit
    bool handleKey(const SDL_KeyboardEvent& key);  // false: quit
    void setFullscreen(bool on);
    void raise();
    // Left, Right and Space press the button of the operation app.json's "keys" names for them
    // (the previous and next card, the card said again), as a tap on it would.
    void pressButtonOf(SDL_Keycode key);
    void suspend();
    void resume();
    void updateScreen();
    void watchSoundCard();  // moves the sound to a card that appeared, or to silence when it went
    bool stepFrame();  // false: the driver ended the run
    void preparePictures();  // for a new scene, or the window's new size
    bool draw();  // false: the frame is the one already shown, nothing was painted

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<FramePresenter> presenter_;
    DecodePool pool_;                // before what decodes on it, so it goes after them
    std::string iconProblem_;  // logged once there is an engine to log it
    Engine* engine_ = nullptr;
    std::unique_ptr<SoundCardOpening> soundCard_;  // opening while the app loads; taken by attach
    std::unique_ptr<OpenAlAudioDevice> openal_;
    std::unique_ptr<HeadlessAudioDevice> silent_;
    std::unique_ptr<SwitchableAudioDevice> sound_;  // the card, or silence while there is none
    bool watchesSoundCard_ = false;  // on a sound card (not recording, not a bench): it may come and go
    std::chrono::steady_clock::time_point nextSoundCardCheck_{};
    std::unique_ptr<SdlPainter> painter_;
    SdlPointerInput pointer_;
    WindowDriver* driver_ = nullptr;
    std::function<void()> flush_;
    bool repaint_ = true;     // the window lost what it showed (exposed, resized, shown again)
    bool pressedOrReleased_ = false;  // since the last frame
    bool rescaled_ = false;   // the window changed size since the pictures were loaded
    bool hidden_ = false;     // as the latest window and app events say
    bool suspended_ = false;
    std::string scene_;  // the scene whose pictures are loaded
    Uint32 raiseEvent_ = static_cast<Uint32>(-1);  // SDL's event type for raiseSoon, if it gave one
};

}  // namespace platform
