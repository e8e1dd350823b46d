// SPDX-License-Identifier: GPL-3.0-or-later
// The window app on SDL's offscreen driver: it gives the engine the window's size and safe area,
// steps it once per frame (or lets the frame pass when nothing can happen in it), flushes on
// suspend and on quit, records its sound with --audio-out, and
// runs silently, saying so once, where there is no sound device; it shows the icon it is given.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "SoundCheck.h"
#include "platform/sound/AudioSource.h"
#include "backend/sdl/SdlWindowApp.h"
#include "backend/sdl/WindowBench.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/Input.h"
#include "platform/core/AppConfig.h"
#include "platform/media/MediaClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiSystem.h"

namespace platform::testing {
namespace {

WindowBench::Options benchOf(int frames, bool redraw = false) {
    WindowBench::Options options;
    options.frames = frames;
    options.redraw = redraw;
    return options;
}

// A scene with one audio source on a one-second tone; the window app comes first, as in main.
// With `bench`, a bench drives the run; with `recordTo`, the sound goes to that file in the run's
// directory.
class WindowRun {
public:
    explicit WindowRun(WindowOptions options, std::optional<WindowBench::Options> bench = std::nullopt,
                       float pitch = 1, const char* recordTo = nullptr) {
        if (recordTo) options.audioOut = dir_.path() / recordTo;
        useHeadlessDrivers();
        writeTone(dir_.path() / "tone.wav", 1.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        assets_.addClip({"tone", dir_.path() / "tone.wav", 1.0});
        registerMediaClasses(registry_);
        library_.addScene("Sound", R"({"objects": [{"name": "Speaker", "components": [
            {"class": "AudioSource", "clip": "tone", "pitch": )" + std::to_string(pitch) + "}]}]}");
        window_ = std::make_unique<SdlWindowApp>(std::move(options));
        if (bench) {
            bench_.emplace(std::move(*bench));
            window_->drive(*bench_);
        }
        engine_ = std::make_unique<Engine>(registry_, assets_, library_, EngineServices{.input = &input_});
        engine_->log().addSink([this](LogLevel, const std::string& text) { logs_.push_back(text); });
        window_->attach(*engine_);
    }
    ~WindowRun() {
        engine_.reset();  // its voices go before the window's sound device
    }

    const std::filesystem::path& dir() const { return dir_.path(); }
    Engine& engine() { return *engine_; }
    SdlWindowApp& window() { return *window_; }
    const std::vector<std::string>& logs() const { return logs_; }
    AudioSource& speaker() { return *engine_->find("Speaker")->get<AudioSource>(); }
    bool boot() { return engine_->boot({}, "Sound"); }

private:
    TemporaryDirectory dir_;
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    Input input_;
    std::unique_ptr<SdlWindowApp> window_;
    std::optional<WindowBench> bench_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> logs_;
};

void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

TEST(SdlWindowApp, GivesTheEngineTheWindowsSizeAndTheSimulatedSafeArea) {
    {
        WindowRun run(WindowOptions{});
        EXPECT_EQ(run.engine().screen().width, 1280);
        EXPECT_EQ(run.engine().screen().height, 720);
        EXPECT_EQ(run.engine().screen().safeArea, (Rect{0, 0, 1280, 720}));
    }
    WindowOptions notched;
    notched.width = 2400;
    notched.height = 1080;
    notched.safeArea = Rect{80, 0, 2320, 1080};
    WindowRun run(notched);
    EXPECT_EQ(run.engine().screen().width, 2400);
    EXPECT_EQ(run.engine().screen().safeArea, (Rect{80, 0, 2320, 1080}));
}

TEST(SdlWindowApp, ShowsTheIconItIsGivenAndSaysOnceWhenItCannotReadIt) {
    TemporaryDirectory dir;
    useHeadlessDrivers();
    writeSolidPng(dir.path() / "icon.png", 32, 32, 255, 160, 0);
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    struct Case {
        const char* what;
        std::filesystem::path icon;
        bool shown;
        const char* warning;  // what the one warning names; null: no warning
    };
    for (const Case& c : {Case{"a PNG", dir.path() / "icon.png", true, nullptr},
                          Case{"no icon asked for", {}, false, nullptr},
                          Case{"a missing file", dir.path() / "missing.png", false, "missing.png"},
                          Case{"a file that is no picture", dir.path() / "broken.png", false, "broken.png"}}) {
        SCOPED_TRACE(c.what);
        WindowOptions options;
        options.icon = c.icon;
        WindowRun run(options);
        EXPECT_EQ(run.window().hasIcon(), c.shown);
        std::vector<std::string> warnings;
        for (const auto& line : run.logs())
            if (line.rfind("no window icon", 0) == 0) warnings.push_back(line);
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
        }
    }
}

TEST(SdlWindowApp, KeepsAFrameEverySixtiethOfASecondAndFlushesOnSuspendAndOnQuit) {
    WindowRun run(WindowOptions{}, benchOf(20));
    ASSERT_TRUE(run.boot());
    // Minimised before the first frame, restored once the suspended app has flushed; the run then
    // goes on to its 20 frames.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    int flushes = 0;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run.window().run([&] {
        if (++flushes == 1) push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    }),
              0);
    const auto report = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(run.engine().clock().frame(), 19) << "frames 0 to 19";
    EXPECT_EQ(report["frames"], 19) << "every frame after the first is timed: " << report.dump();
    EXPECT_EQ(report["drawnFrames"], 1) << "nothing changes on screen: " << report.dump();
    EXPECT_GT(report["quietFrames"], 0) << "nothing updates, nothing is scheduled: frames pass unrun";
    EXPECT_GT(report["peakRssMb"].get<double>(), 0);
}

// What waits for the start to show (the preferences it stored) hears once that the first frame is
// on screen: not while the window is hidden, and not again.
TEST(SdlWindowApp, SaysOnceWhenTheFirstFrameIsOnScreen) {
    WindowRun run(WindowOptions{}, benchOf(20));
    ASSERT_TRUE(run.boot());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    std::vector<std::string> heard;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run.window().run(
                  [&] {
                      heard.push_back("flush");
                      if (heard.size() == 1) push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
                  },
                  [&] { heard.push_back("shown after frame " + std::to_string(run.engine().clock().frame())); }),
              0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(heard, (std::vector<std::string>{"flush", "shown after frame 0", "flush"}));
}

// Shows a box that moves one pixel a frame.
class Mover : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "Mover";
    static void bind(ClassBinder<Mover>& b) { (void)b; }
    void update() override { ++x_; }
    void draw(DrawList& list) const override {
        list.add(DrawPicture{nullptr, {x_, 10, 20, 20}, 0, {1, 0, 0, 1}, false, {}});
    }

private:
    float x_ = 0;
};

TEST(SdlWindowApp, DrawsEveryFrameThatShowsSomethingNew) {
    useHeadlessDrivers();
    ClassRegistry registry;
    registry.add<Mover>();
    AssetCatalog assets;
    SceneLibrary library;
    library.addScene("Moving", R"({"objects": [{"name": "Box", "components": [{"class": "Mover"}]}]})");
    SdlWindowApp window(WindowOptions{});
    WindowBench bench(benchOf(12));
    window.drive(bench);
    Input input;
    Engine engine(registry, assets, library, EngineServices{.input = &input});
    window.attach(engine);
    ASSERT_TRUE(engine.boot({}, "Moving"));
    ::testing::internal::CaptureStdout();
    window.run([] {});
    const auto report = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
    // A frame run late, behind another in the same turn of the loop (a busy machine), is drawn with
    // it; every other frame is drawn.
    EXPECT_EQ(report["drawnFrames"].get<int>() + report["catchUpFrames"].get<int>(), 12) << report.dump();
    EXPECT_EQ(report["frames"], 11) << "every frame after the first is counted: " << report.dump();
    EXPECT_EQ(report["quietFrames"], 0) << "a component that cannot say it is idle runs every frame";
}

TEST(SdlWindowApp, ABenchMayDrawEveryFrameToMeasureThePainter) {
    WindowRun run(WindowOptions{}, benchOf(10, true));
    ASSERT_TRUE(run.boot());
    ::testing::internal::CaptureStdout();
    run.window().run([] {});
    const auto report = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(report["drawnFrames"].get<int>() + report["catchUpFrames"].get<int>(), 10) << report.dump();
}

void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

struct KeysCase {
    const char* name;
    bool fullscreen;
    std::vector<std::pair<SDL_Keycode, Uint16>> keys;  // before Ctrl+Q
    bool fullscreenAfter;
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class SdlWindowAppKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SdlWindowAppKeys, CtrlQQuitsAndEscLeavesFullScreen) {
    const KeysCase& c = GetParam();
    WindowOptions options;
    options.fullscreen = c.fullscreen;
    WindowRun run(options);
    ASSERT_TRUE(run.boot());
    ASSERT_EQ(run.window().fullscreen(), c.fullscreen);
    for (const auto& [key, mod] : c.keys) pushKey(key, mod);
    pushKey(SDLK_q, KMOD_LCTRL);
    int flushes = 0;
    EXPECT_EQ(run.window().run([&] { ++flushes; }), 0) << "the run ends";
    EXPECT_EQ(flushes, 1) << "and keeps what was stored";
    EXPECT_EQ(run.window().fullscreen(), c.fullscreenAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdlWindowAppKeys,
    ::testing::Values(KeysCase{"CtrlQAloneQuits", false, {}, false},
                      KeysCase{"EscLeavesFullScreen", true, {{SDLK_ESCAPE, KMOD_NONE}}, false},
                      KeysCase{"EscInAWindowChangesNothing", false, {{SDLK_ESCAPE, KMOD_NONE}}, false},
                      KeysCase{"F11GoesFullScreen", false, {{SDLK_F11, KMOD_NONE}}, true},
                      KeysCase{"QWithoutCtrlIsJustAKey", true, {{SDLK_q, KMOD_NONE}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a window manager (Xvfb alone) nothing resizes a fullscreen window: it must open at the
// desktop's size, or the frame drawn for the desktop is cut off by a window of the asked size.
TEST(SdlWindowApp, AFullScreenStartCoversTheDesktopAndLeavingTakesTheAskedSize) {
    WindowOptions options;
    options.fullscreen = true;
    options.width = 800;
    options.height = 450;
    WindowRun run(options);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    ASSERT_NE(desktop.w, options.width);
    EXPECT_EQ(run.engine().screen().width, desktop.w);
    EXPECT_EQ(run.engine().screen().height, desktop.h);
    ASSERT_TRUE(run.boot());
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_q, KMOD_LCTRL);
    run.window().run([] {});
    EXPECT_EQ(run.engine().screen().width, 800);
    EXPECT_EQ(run.engine().screen().height, 450);
}

// Below 640x400 the screens' buttons and cards no longer fit: a window asked for smaller opens at that.
TEST(SdlWindowApp, AWindowAskedSmallerThanTheLayoutsWorkAtOpensAtTheSmallestThatWorks) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{400, 300, 640, 400}, Case{1000, 300, 1000, 400}, Case{640, 400, 640, 400}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        WindowOptions options;
        options.width = c.width;
        options.height = c.height;
        WindowRun run(options);
        EXPECT_EQ(run.engine().screen().width, c.expectedWidth);
        EXPECT_EQ(run.engine().screen().height, c.expectedHeight);
    }
}

// The app's own wishes (the grown-ups' corner): full screen asked for before the run and taken
// back during it is followed, F11 is told back to the app, and a quit the app asks for ends the
// run after its frame, flushing as a closed window does.
TEST(SdlWindowApp, FollowsTheAppsFullScreenWishAndEndsWhenTheAppAsksToQuit) {
    WindowRun run(WindowOptions{});
    ASSERT_TRUE(run.boot());
    EXPECT_FALSE(run.engine().screen().fullScreen);
    run.engine().screen().fullScreen = true;
    int flushes = 0;
    bool sawFullScreen = false, pressed = false;
    run.engine().setFrameHook([&](double) {
        if (!pressed) {
            sawFullScreen = run.window().fullscreen();
            pushKey(SDLK_F11);  // the user's key leaves it again, and the app hears of it
            pressed = true;
        } else if (!run.window().fullscreen()) {
            run.engine().requestQuit();
        }
    });
    EXPECT_EQ(run.window().run([&] { ++flushes; }), 0) << "the run ends";
    EXPECT_TRUE(sawFullScreen) << "full screen, as the app asked, before the key";
    EXPECT_FALSE(run.window().fullscreen());
    EXPECT_FALSE(run.engine().screen().fullScreen);
    EXPECT_EQ(flushes, 1);
}

TEST(SdlWindowApp, QuitEndsTheRunAndFlushes) {
    WindowRun run(WindowOptions{});
    ASSERT_TRUE(run.boot());
    push(SDL_QUIT);
    int flushes = 0;
    EXPECT_EQ(run.window().run([&] { ++flushes; }), 0);
    EXPECT_EQ(flushes, 1);
}

TEST(SdlWindowApp, AudioOutRecordsTheSessionAClipAtPitchTwoSoundingHalfItsLength) {
    WindowRun run(WindowOptions{}, benchOf(90), 2.0f, "session.wav");
    ASSERT_TRUE(run.boot());
    run.speaker().play();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run.window().run([] {}), 0);
    ::testing::internal::GetCapturedStdout();
    const SoundCheck sound(run.dir() / "session.wav");
    EXPECT_NEAR(sound.duration(), 89.0 / 60, 0.001) << "the recording follows the game clock to its last frame";
    EXPECT_NEAR(sound.soundingSeconds(), 0.5, 1.0 / 60);
    EXPECT_FALSE(run.speaker().isPlaying());
}

// Counts the times its operation ran.
class Counter : public Component {
public:
    static constexpr const char* kClassName = "Counter";
    static void bind(ClassBinder<Counter>& b) { b.op("Next", &Counter::Next); }
    void Next() { ++runs; }
    int runs = 0;
};

// The arrow keys and Space press the button app.json names for them, as a finger on it would: not
// when a cover lies over it, and only the first of the key's operations that has a button to press.
TEST(SdlWindowApp, AKeyPressesTheButtonOfItsOperationUnlessSomethingCoversIt) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        bool covered;
        int runs;
    };
    for (const Case& c : {Case{"Right, first operation with no button", SDLK_RIGHT, false, 1},
                          Case{"Right under a cover", SDLK_RIGHT, true, 0}, Case{"Left, no operation named", SDLK_LEFT, false, 0}}) {
        SCOPED_TRACE(c.what);
        useHeadlessDrivers();
        ClassRegistry registry;
        registerUiClasses(registry);
        registry.add<Counter>();
        AssetCatalog assets;
        SceneLibrary library;
        library.addScene("Card", std::string(R"({"objects": [{"name": "Counter", "components": [{"class": "Counter"}]},
            {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
              {"name": "NextButton", "components": [{"class": "RectTransform", "anchorMin": [0.8, 0.4], "anchorMax": [0.9, 0.6]},
                {"class": "Image"}, {"class": "Button", "bindings": [{"target": "Counter", "operation": "Next"}]}]},
              {"name": "Cover", "active": )") + (c.covered ? "true" : "false") + R"(, "components": [
                {"class": "RectTransform"}, {"class": "Image", "color": [0, 0, 0, 0.5]}]}]}]})");
        AppConfig config;
        config.keys["Right"] = {"Previous", "Next"};
        SdlWindowApp window(WindowOptions{});
        WindowBench bench(benchOf(10));
        window.drive(bench);
        Input input;
        EngineServices services;
        services.input = &input;
        services.config = &config;
        Engine engine(registry, assets, library, services);
        UiSystem ui(engine);
        engine.setInputPhase([&] { ui.processInput({input.pointerPosition(), input.pointerPressed(), input.pointerHeld(),
                                                    input.pointerReleased(), input.wheel()}); });
        window.attach(engine);
        ASSERT_TRUE(engine.boot({}, "Card"));
        pushKey(c.key);
        ::testing::internal::CaptureStdout();
        window.run([] {});
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(engine.find("Counter")->get<Counter>()->runs, c.runs);
    }
}

// No backend at all, or OpenAL Soft's null backend, whose device plays into nothing: both are no
// sound device, said once, and the session's sound says it is not heard (the main menu's notice).
class SdlWindowAppNoSound : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlWindowAppNoSound, ItRunsSilentlyAndSaysSoOnce) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", GetParam(), 1);
            WindowRun run(WindowOptions{}, benchOf(40), 2.0f);
            if (!run.boot()) std::exit(3);
            if (run.engine().audio().working()) std::exit(4);
            run.speaker().play();
            ::testing::internal::CaptureStdout();
            run.window().run([] {});
            ::testing::internal::GetCapturedStdout();
            int said = 0;
            for (const auto& line : run.logs()) said += line == "no sound device: running silently";
            // Half a second of tone at pitch 2, over by frame 40.
            std::exit(said == 1 && !run.speaker().isPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlWindowAppNoSound, ::testing::Values("none-such", "null"),
                         [](const auto& info) { return std::string(info.param) == "null" ? "NullBackend" : "NoBackend"; });

}  // namespace
}  // namespace platform::testing
