// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/SdlWindowApp.h"

#include <SDL2/SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <filesystem>
#include <stdexcept>
#include <variant>

#include "backend/common/HeadlessAudioDevice.h"
#include "backend/common/SwitchableAudioDevice.h"
#include "backend/sdl/ButtonPoint.h"
#include "backend/sdl/FramePresenter.h"
#include "backend/sdl/OpenAlAudioDevice.h"
#include "backend/sdl/SdlPainter.h"
#include "backend/sdl/SoundCardOpening.h"
#include "backend/sdl/WindowDriver.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Engine.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

using WallClock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / Engine::kFrameRate));
// After a stall (a slow scene load, a debugger) the loop catches up at most this many frames and
// then carries on from now, rather than racing through the backlog.
constexpr int kMaxCatchUp = 4;
// However long nothing is due, the loop looks again after this many frames.
constexpr int64_t kLongestSleep = 60;
// Without a sound card, how often to look for one (headphones plugged in later); with one, how
// often to ask whether it is still there.
constexpr auto kSoundCardCheckPeriod = std::chrono::seconds(2);
// The smallest window whose screens still work: every button big enough to hit, every card's
// picture and name readable (the layout tests hold every screen to it).
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 400;

double millisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

// CPU time of this thread: the frame's own work, not the wait for the display.
double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// On a Linux desktop without a GPU device node the GL driver is a software rasteriser. SDL's own
// software renderer then draws the same frames with far less memory (no GL stack is loaded) and
// a quicker first frame. SDL_RENDER_DRIVER still chooses when it is set.
bool preferSoftwareRenderer() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const auto name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

}  // namespace

SdlWindowApp::SdlWindowApp(WindowOptions options)
    : options_(std::move(options)) {
    if (!options_.appId.empty()) {
        // SDL 2 reads these from the environment, not from its hints; one set by the user stays.
        ::setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
    }
#if defined(__GLIBC__)
    // Pictures come and go in buffers of hundreds of kilobytes. Always served by mmap, they go back
    // to the system when freed; glibc would else raise the threshold and keep them in its heaps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (options_.audioOut.empty()) soundCard_ = std::make_unique<SoundCardOpening>(options_.audioConfig);
    // Without a display SDL falls back to drawing off screen, where no one would see the app: only
    // a driver asked for by name (SDL_VIDEODRIVER, as the tests ask for "dummy") may do that.
    const bool driverAskedFor = std::getenv("SDL_VIDEODRIVER") != nullptr;
    auto noDisplay = [](const std::string& why) {
        return std::runtime_error("no display to open a window on (" + why +
                                  "); run it with --headless to play a script without a window");
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw noDisplay(SDL_GetError());
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAskedFor && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw noDisplay("neither X11 nor Wayland answered");
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const bool software = preferSoftwareRenderer();
    // Else SDL would open GL for the window surface all the same.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options_.width, height = options_.height;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nothing makes the window fullscreen, and SDL would draw a frame
        // of the desktop's size into it, cut off; opened at that size it covers the screen anyway.
        if (SDL_DisplayMode desktop{}; SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    window_ = SDL_CreateWindow("Pipit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    raiseEvent_ = SDL_RegisterEvents(1);
    if (!options_.icon.empty()) {
        std::string bytes;
        SDL_Surface* icon = nullptr;
        if (FileSystem::readRegularFile(options_.icon, bytes) == FileSystem::Read::Ok)
            icon = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            iconProblem_ = "no window icon: cannot read " + options_.icon.string() + (bytes.empty() ? "" : std::string(": ") + IMG_GetError());
        }
    }
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    presenter_ = std::make_unique<FramePresenter>(window_, renderer_);
}

SdlWindowApp::~SdlWindowApp() {
    painter_.reset();  // its textures belong to the renderer, as the presenter's do
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindowApp::rendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return std::string(info.name) + (vsync_ ? " (vsync)" : "");
}

void SdlWindowApp::attach(Engine& engine) {
    engine_ = &engine;
    if (!options_.audioOut.empty()) {
        openal_ = OpenAlAudioDevice::openRecorder(options_.audioOut, engine.log(), pool_);
        if (!openal_) throw std::runtime_error("cannot record the sound into " + options_.audioOut.string());
    } else {
        if (driver_) openal_ = driver_->openAudio(engine.log(), pool_, window_);
        if (!openal_) {
            openal_ = OpenAlAudioDevice::openSoundCard(engine.log(), pool_, options_.audioConfig, soundCard_.get());
            watchesSoundCard_ = true;
        }
    }
    soundCard_.reset();  // a card nobody took (a timed bench's) is closed
    silent_ = std::make_unique<HeadlessAudioDevice>(false);
    sound_ = std::make_unique<SwitchableAudioDevice>(openal_ ? static_cast<AudioDevice&>(*openal_) : *silent_,
                                                     openal_ != nullptr);
    engine.services().audio = sound_.get();
    if (!openal_) engine.log().warning("no sound device: running silently");
    painter_ = std::make_unique<SdlPainter>(renderer_, engine.assets(), engine.log(), pool_, SDL_GetWindowPixelFormat(window_));
    if (!iconProblem_.empty()) engine.log().warning(iconProblem_);
    updateScreen();
    engine.screen().fullScreen = fullscreen();
}

void SdlWindowApp::watchSoundCard() {
    if (!watchesSoundCard_ || WallClock::now() < nextSoundCardCheck_) return;
    nextSoundCardCheck_ = WallClock::now() + kSoundCardCheckPeriod;
    if (openal_ && !openal_->connected()) {
        sound_->switchTo(*silent_, false);
        openal_.reset();
        engine_->log().warning("the sound device went away: running silently");
    } else if (!openal_) {
        if (auto card = OpenAlAudioDevice::openSoundCard(engine_->log(), pool_, options_.audioConfig)) {
            openal_ = std::move(card);
            sound_->switchTo(*openal_, true);
            engine_->log().info("a sound device appeared: playing on it");
        }
    }
}

void SdlWindowApp::updateScreen() {
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // SDL 2 reports no safe area of its own on desktop: the whole window unless one is simulated.
    engine_->screen().resize(pixelsW, pixelsH, !options_.safeArea);
    if (options_.safeArea) engine_->screen().safeArea = *options_.safeArea;
    pointer_.setSpace(pointsW, pointsH, pixelsW, pixelsH);
}

void SdlWindowApp::raiseSoon() {
    if (raiseEvent_ == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = raiseEvent_;
    SDL_PushEvent(&event);  // wakes the run, however long it meant to sleep
}

void SdlWindowApp::raise() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    if (engine_) engine_->log().info("another launch asked for the window: brought it to the front");
}

bool SdlWindowApp::handle(const SDL_Event& event) {
    if (event.type == raiseEvent_) {
        raise();
        return true;
    }
    if (pointer_.handle(event)) {
        const Uint32 t = event.type;
        pressedOrReleased_ = pressedOrReleased_ || t == SDL_MOUSEBUTTONDOWN || t == SDL_MOUSEBUTTONUP ||
                             t == SDL_FINGERDOWN || t == SDL_FINGERUP;
        return true;
    }
    switch (event.type) {
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The canvas lost its pixels, and the textures drawn into (or, with the device, all of
            // them) lost theirs: they are made again and the window painted whole.
            presenter_->rendererReset();
            painter_->rendererReset(*engine_, event.type == SDL_RENDER_DEVICE_RESET);
            repaint_ = true;
            break;
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            return handleKey(event.key);
        case SDL_APP_WILLENTERBACKGROUND:
            hidden_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    hidden_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateScreen();
                    repaint_ = true;
                    rescaled_ = true;  // pictures kept at their shown size may now be too small
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    repaint_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pointer_.reset();  // a press must not stay held after the window lost the mouse
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

bool SdlWindowApp::handleKey(const SDL_KeyboardEvent& key) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && key.keysym.sym == SDLK_q) return false;
    if (key.repeat) return true;
    if (key.keysym.sym == SDLK_ESCAPE && fullscreen()) setFullscreen(false);
    if (key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen());
    pressButtonOf(key.keysym.sym);
    return true;
}

void SdlWindowApp::pressButtonOf(SDL_Keycode key) {
    const char* name = key == SDLK_LEFT ? "Left" : key == SDLK_RIGHT ? "Right" : key == SDLK_SPACE ? "Space" : nullptr;
    const AppConfig* config = engine_ ? engine_->services().config : nullptr;
    if (!name || !config) return;
    const auto it = config->keys.find(name);
    if (it == config->keys.end()) return;
    for (const auto& operation : it->second) {
        if (const auto at = ButtonPoint::of(*engine_, window_, operation)) {
            ButtonPoint::tap(window_, *at);
            return;
        }
    }
}

void SdlWindowApp::setFullscreen(bool on) {
    engine_->screen().fullScreen = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window that began fullscreen has the desktop's size; leaving, it takes the size asked for.
    if (!on && options_.fullscreen) SDL_SetWindowSize(window_, options_.width, options_.height);
    updateScreen();
    repaint_ = true;
    rescaled_ = true;
}

void SdlWindowApp::suspend() {
    if (suspended_) return;
    suspended_ = true;
    pointer_.reset();
    if (openal_) openal_->suspend();
    if (flush_) flush_();
}

void SdlWindowApp::resume() {
    if (!suspended_) return;
    suspended_ = false;
    if (openal_) openal_->resume();
}

bool SdlWindowApp::stepFrame() {
    if (driver_ && !driver_->beforeStep(*engine_)) return false;
    if (!driver_ || !driver_->ownsPointer()) pointer_.feed(engine_->input());
    engine_->step();
    // The app's own full-screen setting (the grown-ups' corner) is followed at once.
    if (engine_->screen().fullScreen != fullscreen()) setFullscreen(engine_->screen().fullScreen);
    preparePictures();
    return true;
}

void SdlWindowApp::preparePictures() {
    if (engine_->activeSceneName() != scene_ || rescaled_) {
        scene_ = engine_->activeSceneName();
        rescaled_ = false;
        painter_->prepareScene(*engine_);
    }
}

bool SdlWindowApp::draw() {
    const bool whole = repaint_ || (driver_ && driver_->repaintsWhole());
    repaint_ = false;
    const auto painted = presenter_->show(*painter_, DrawList::build(*engine_), engine_->screen().width,
                                          engine_->screen().height, whole);
    if (!presenter_->problem().empty()) engine_->log().error(presenter_->problem());
    return !painted.empty();
}

int SdlWindowApp::run(const std::function<void()>& flush, const std::function<void()>& shown) {
    if (!engine_) throw std::logic_error("SdlWindowApp::run before attach");
    flush_ = flush;
    scene_ = engine_->activeSceneName();
    painter_->prepareScene(*engine_);
    if (engine_->screen().fullScreen != fullscreen()) setFullscreen(engine_->screen().fullScreen);

    bool running = true, first = true;
    auto due = WallClock::now();
    // Frames from `due` on in which nothing can happen, as the engine saw it after the last frame
    // run; only input can end that early. A driver may want every frame run.
    int64_t quiet = 0;
    const bool mayLetFramesPass = !driver_ || driver_->letsQuietFramesPass();
    auto framesLeft = [&] {
        const auto left = driver_ ? driver_->framesLeft() : std::nullopt;
        return left.value_or(std::numeric_limits<int64_t>::max());
    };
    FrameTurn turn;
    while (running) {
        // Nothing runs while hidden: wait for the next event. Else sleep until the first frame that
        // has something to do, or input. Whether to suspend is decided once the queue is drained,
        // so a window hidden and shown again in one burst does not stop.
        SDL_Event event;
        bool more = true;  // events may be queued
        if (suspended_) {
            if (SDL_WaitEvent(&event)) running = handle(event);
        } else {
            const auto wake = due + kFrame * std::min({quiet, framesLeft(), kLongestSleep});
            if (const auto now = WallClock::now(); now < wake) {
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
                more = SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0;
                if (more) running = handle(event);
            }
        }
        while (more && running && SDL_PollEvent(&event)) running = handle(event);
        if (!running || engine_->quitRequested()) break;
        if (hidden_ && !suspended_) suspend();
        if (!hidden_ && suspended_) {
            resume();
            repaint_ = true;
            due = WallClock::now();  // carry on from now, not from before the pause
            quiet = 0;
        }
        if (suspended_) continue;
        if (driver_) driver_->afterEvents(*engine_, openal_.get());
        watchSoundCard();
        // The frames whose time came while nothing could happen in them pass without running.
        if (quiet > 0 && WallClock::now() >= due) {
            const int64_t passed = (WallClock::now() - due) / kFrame + 1;
            const int64_t skipped = engine_->skipQuietFrames(std::min({quiet, passed, framesLeft()}));
            due += kFrame * skipped;
            quiet -= skipped;
            if (driver_) driver_->passed(skipped);
        }
        if (!pointer_.quiet()) quiet = 0;
        // A press or a release is answered by a frame now rather than at the next tick, so the
        // sound it starts is not held back by up to a frame.
        if (pressedOrReleased_) {
            pressedOrReleased_ = false;
            quiet = 0;
            due = std::min(due, WallClock::now());
        }
        if (framesLeft() <= 0) break;

        turn.stepCpuMs.clear();
        turn.switchedScene = false;
        const auto wallStart = WallClock::now();
        while (WallClock::now() >= due && turn.stepCpuMs.size() < static_cast<size_t>(kMaxCatchUp) && framesLeft() > 0 && running) {
            const double cpuStart = threadCpuMilliseconds();
            const std::string before = scene_;
            running = stepFrame() && !engine_->quitRequested();
            turn.switchedScene = turn.switchedScene || scene_ != before;
            turn.stepCpuMs.push_back(threadCpuMilliseconds() - cpuStart);
            due += kFrame;
        }
        if (WallClock::now() - due > kFrame * kMaxCatchUp) due = WallClock::now();
        if (turn.stepCpuMs.empty()) {
            // The window lost what it showed (resized, exposed, switched to or from full screen, its
            // renderer reset): paint it whole now, not at the next frame that changes something,
            // which may be seconds away while the app is quiet.
            if (repaint_) {
                preparePictures();
                draw();
                if (painter_->decoding()) quiet = 0;  // the pictures for the new size show when decoded
            }
            continue;
        }
        // An unchanged frame is not drawn again: the window keeps showing it.
        const double drawStart = threadCpuMilliseconds();
        turn.drawn = draw();
        turn.drawCpuMs = threadCpuMilliseconds() - drawStart;
        turn.wallMs = millisecondsSince(wallStart);
        turn.first = first;
        first = false;
        if (driver_) driver_->ran(turn);
        if (turn.first && shown) shown();
        quiet = mayLetFramesPass && pointer_.quiet() && !pressedOrReleased_ && !painter_->decoding()
                    ? engine_->quietFrames()
                    : 0;
        if (framesLeft() <= 0) running = false;
    }
    if (flush_) flush_();
    int code = 0;
    if (openal_) {
        if (const std::string error = openal_->finish(); !error.empty()) {
            engine_->log().error(error);
            code = 1;
        }
    }
    if (driver_) driver_->finish(rendererName());
    return code;
}

}  // namespace platform
