// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/web/WebApp.h"

#include <SDL2/SDL_image.h>

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "backend/web/WaitingAudioDevice.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "backend/sdl/FramePresenter.h"
#include "backend/sdl/OpenAlAudioDevice.h"
#include "backend/sdl/SceneClips.h"
#include "backend/sdl/ScenePictures.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/Assets.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

constexpr auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(1.0 / Engine::kFrameRate));
// The browser calls the frame at the display's refresh, a little early or late each time: a call
// this close to the next step's time takes it, rather than drawing nothing and taking two steps
// the call after (a visible hitch). The engine never runs more than this ahead of the clock.
constexpr auto kEarly = kFrame / 2;
// After a stall (a slow scene, a busy tab) catch up at most this many frames, then carry on.
constexpr int kMaxCatchUp = 4;
// Decoding between frames stops once a frame has taken this long, leaving the rest of the
// display's interval to the browser.
constexpr auto kDecodeBudget = std::chrono::milliseconds(8);
// However long nothing is due, the loop looks again after this many frames.
constexpr int64_t kLongestSleep = 60;

// The page lays out every file of the build empty until its bytes arrive; none of them is empty.
bool hasArrived(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

}  // namespace

WebApp::WebApp() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL on the page: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page sizes the canvas (CSS, the whole page); resizable, SDL follows it at the device's
    // pixel ratio.
    window_ = SDL_CreateWindow("Pipit", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot use the page's canvas: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw on the page: ") + SDL_GetError());
    presenter_ = std::make_unique<FramePresenter>(window_, renderer_);
    SDL_AddEventWatch(&WebApp::wakeOnEvent, this);
}

WebApp::~WebApp() {
    SDL_DelEventWatch(&WebApp::wakeOnEvent, this);
    painter_.reset();
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WebApp::attach(Engine& engine) {
    engine_ = &engine;
    // Emscripten's OpenAL on Web Audio; the browser holds it until the first tap or key.
    openal_ = OpenAlAudioDevice::openSoundCard(engine.log(), pool_);
    if (!openal_) {
        silent_ = std::make_unique<HeadlessAudioDevice>();
        engine.log().warning("no Web Audio: running silently");
    }
    AudioDevice& device = openal_ ? static_cast<AudioDevice&>(*openal_) : *silent_;
    waiting_ = std::make_unique<WaitingAudioDevice>(device, hasArrived, [](const std::filesystem::path& file) {
        EM_ASM({ if (Module.pipitHurry) Module.pipitHurry(UTF8ToString($0)); }, file.c_str());
    });
    engine.services().audio = waiting_.get();
    painter_ = std::make_unique<SdlPainter>(renderer_, engine.assets(), engine.log(), pool_,
                                            SDL_GetWindowPixelFormat(window_));
    updateScreen();
}

void WebApp::updateScreen() {
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    engine_->screen().resize(pixelsW, pixelsH);
    // The page's env(safe-area-inset-*) in CSS pixels (the notch, a phone's rounded corners).
    const double scale = pointsW > 0 ? static_cast<double>(pixelsW) / pointsW : 1.0;
    const double top = EM_ASM_DOUBLE({ return Module.pipitSafeInset ? Module.pipitSafeInset(0) : 0; });
    const double right = EM_ASM_DOUBLE({ return Module.pipitSafeInset ? Module.pipitSafeInset(1) : 0; });
    const double bottom = EM_ASM_DOUBLE({ return Module.pipitSafeInset ? Module.pipitSafeInset(2) : 0; });
    const double left = EM_ASM_DOUBLE({ return Module.pipitSafeInset ? Module.pipitSafeInset(3) : 0; });
    const auto px = [scale](double css) { return static_cast<float>(std::max(0.0, css) * scale); };
    const float w = std::max(1.0f, static_cast<float>(pixelsW) - px(left) - px(right));
    const float h = std::max(1.0f, static_cast<float>(pixelsH) - px(top) - px(bottom));
    engine_->screen().safeArea = {px(left), px(bottom), w, h};  // origin bottom-left
    pointer_.setSpace(pointsW, pointsH, pixelsW, pixelsH);
}

void WebApp::start(std::function<void()> flush) {
    if (!engine_) throw std::logic_error("WebApp::start before attach");
    flush_ = std::move(flush);
    scene_ = engine_->activeSceneName();
    due_ = Clock::now();
    // 0: at the display's refresh; false: main() returns, the loop goes on.
    emscripten_set_main_loop_arg(&WebApp::frameThunk, this, 0, false);
}

void WebApp::frameThunk(void* self) { static_cast<WebApp*>(self)->frame(); }

int WebApp::wakeOnEvent(void* self, SDL_Event*) {
    static_cast<WebApp*>(self)->wake();
    return 1;
}

void WebApp::handle(const SDL_Event& event) {
    if (pointer_.handle(event)) {
        const Uint32 t = event.type;
        pressedOrReleased_ = pressedOrReleased_ || t == SDL_MOUSEBUTTONDOWN || t == SDL_MOUSEBUTTONUP ||
                             t == SDL_FINGERDOWN || t == SDL_FINGERUP;
        return;
    }
    switch (event.type) {
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            repaint_ = true;  // the WebGL context was lost and given back
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateScreen();
                repaint_ = true;
                rescaled_ = true;  // pictures kept at their shown size may now be too small
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                pointer_.reset();
            }
            break;
        default:
            break;
    }
}

void WebApp::setHidden(bool hidden) {
    if (hidden == hidden_ || !engine_) return;
    hidden_ = hidden;
    if (hidden) {
        pointer_.reset();
        if (openal_) openal_->suspend();
        if (flush_) flush_();
        if (sleeping_) emscripten_clear_timeout(wakeTimer_);
        sleeping_ = false;
        emscripten_pause_main_loop();
        return;
    }
    if (openal_) openal_->resume();
    repaint_ = true;
    due_ = Clock::now();  // carry on from now: the time away did not pass for the app
    quiet_ = 0;
    emscripten_resume_main_loop();
}

void WebApp::sleep(int64_t frames) {
    frames = std::min(frames, kLongestSleep);
    if (frames <= 1) return;
    sleeping_ = true;
    emscripten_pause_main_loop();
    const double ms = std::chrono::duration<double, std::milli>(due_ + kFrame * frames - Clock::now()).count();
    wakeTimer_ = emscripten_set_timeout([](void* self) { static_cast<WebApp*>(self)->wake(); }, std::max(0.0, ms), this);
}

void WebApp::wake() {
    if (!sleeping_ || hidden_) return;
    sleeping_ = false;
    emscripten_clear_timeout(wakeTimer_);
    emscripten_resume_main_loop();
}

std::vector<std::string> WebApp::missingFiles() const {
    std::set<std::string> missing;
    for (const Picture* p : scenePictures(*engine_))
        if (!hasArrived(p->file)) missing.insert(p->file.string());
    for (const AudioClip* c : sceneClips(*engine_))
        if (!hasArrived(c->file)) missing.insert(c->file.string());
    return {missing.begin(), missing.end()};
}

bool WebApp::sceneReady() {
    if (prepared_) return true;
    auto missing = missingFiles();
    if (!missing.empty()) {
        if (missing != waitingFor_) {
            waitingFor_ = std::move(missing);
            std::string list;
            for (const auto& file : waitingFor_) list += file + "\n";
            EM_ASM({ if (Module.pipitWant) Module.pipitWant(UTF8ToString($0)); }, list.c_str());
        }
        return false;
    }
    if (!waitingFor_.empty()) {
        waitingFor_.clear();
        EM_ASM({ if (Module.pipitArrived) Module.pipitArrived(); });
        // The time spent waiting did not pass for the scene.
        due_ = Clock::now();
        quiet_ = 0;
    }
    painter_->prepareScene(*engine_);
    prepared_ = true;
    repaint_ = true;
    return true;
}

void WebApp::stepFrame() {
    pointer_.feed(engine_->input());
    engine_->step();
    if (engine_->activeSceneName() != scene_ || rescaled_) {
        scene_ = engine_->activeSceneName();
        rescaled_ = false;
        prepared_ = false;
    }
}

void WebApp::decodeBetweenFrames(Clock::time_point frameStart) {
    while (Clock::now() - frameStart < kDecodeBudget && pool_.runOne()) {
    }
}

void WebApp::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (hidden_) return;
    const auto frameStart = Clock::now();
    if (!sceneReady()) return;  // the page fetches its files first; the last frame stays shown

    if (quiet_ > 0 && frameStart >= due_) {
        const int64_t passed = (frameStart - due_) / kFrame + 1;
        const int64_t skipped = engine_->skipQuietFrames(std::min(quiet_, passed));
        due_ += kFrame * skipped;
        quiet_ -= skipped;
    }
    if (!pointer_.quiet()) quiet_ = 0;
    if (pressedOrReleased_) {
        // Answered by this frame, not the next tick, so its sound is not held back.
        pressedOrReleased_ = false;
        quiet_ = 0;
        due_ = std::min(due_, frameStart);
    }
    int steps = 0;
    while (Clock::now() + kEarly >= due_ && steps < kMaxCatchUp && prepared_) {
        stepFrame();
        due_ += kFrame;
        ++steps;
    }
    if (Clock::now() - due_ > kFrame * kMaxCatchUp) due_ = Clock::now();
    if (!sceneReady()) return;
    if (steps > 0 || repaint_) {
        const bool whole = repaint_;
        repaint_ = false;
        presenter_->show(*painter_, DrawList::build(*engine_), engine_->screen().width, engine_->screen().height, whole);
        if (!presenter_->problem().empty()) engine_->log().error(presenter_->problem());
        const double cost = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        EM_ASM({ if (Module.pipitFrameShown) Module.pipitFrameShown($0); }, cost);
    }
    decodeBetweenFrames(frameStart);
    const bool busy = !pointer_.quiet() || pressedOrReleased_ || painter_->decoding();
    quiet_ = busy ? 0 : engine_->quietFrames();
    if (quiet_ > 1 && !pool_.runOne()) sleep(quiet_);
}

}  // namespace platform
