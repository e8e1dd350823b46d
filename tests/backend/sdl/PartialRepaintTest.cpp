// SPDX-License-Identifier: GPL-3.0-or-later
// A frame painted over the last one, only where it changed, is the frame painted whole, pixel for
// pixel: through a session on the real scenes with the menu's swipe hint, a strip scrolled and
// gliding, buttons bouncing, scene switches, cards changing and their animations, the window's
// painter repaints as it goes while a second painter paints every frame whole, and the two targets
// are compared after every frame. A second session draws strokes on the tracing screen, where the
// painter keeps what lies under the last stroke as a picture while the guide animates around it,
// and a third runs the balloon game, a dozen things moving at once, most of them turned.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "../../app/AppHarness.h"
#include "SdlTestSupport.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/FramePresenter.h"
#include "backend/sdl/SdlPainter.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// How many pixels differ, and the first one that does.
struct Difference {
    int count = 0;
    int x = -1, y = -1;
};

Difference compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
        if (std::memcmp(ra, rb, static_cast<size_t>(a.w) * 4) == 0) continue;
        for (int x = 0; x < a.w; ++x)
            if (ra[x] != rb[x] && d.count++ == 0) d = {1, x, y};
    }
    return d;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

// The frames painted two ways: in parts, as the window paints them, and whole.
class TwoPainters {
public:
    virtual ~TwoPainters() = default;
    void prepare(Engine& engine) {
        inParts().prepareScene(engine);
        whole().prepareScene(engine);
    }
    void rendererReset(Engine& engine, bool device) {
        inParts().rendererReset(engine, device);
        whole().rendererReset(engine, device);
    }
    // Paints the frame both ways (in parts only where it changed, unless `everything`) and returns
    // the area painted in parts.
    virtual long long paint(const DrawList& list, bool everything) = 0;
    virtual Difference difference() = 0;

protected:
    virtual SdlPainter& inParts() = 0;
    virtual SdlPainter& whole() = 0;
    static long long area(const std::vector<SDL_Rect>& rects) {
        long long a = 0;
        for (const auto& r : rects) a += static_cast<long long>(r.w) * r.h;
        return a;
    }
};

// SDL's software renderer on two surfaces, as the window's software path and the screenshots use it.
class SoftwarePainters : public TwoPainters {
public:
    SoftwarePainters(Engine& engine, DecodePool& pool, int width, int height)
        : partsSurface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          wholeSurface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          partsRenderer_(SDL_CreateSoftwareRenderer(partsSurface_.get()), SDL_DestroyRenderer),
          wholeRenderer_(SDL_CreateSoftwareRenderer(wholeSurface_.get()), SDL_DestroyRenderer),
          parts_(partsRenderer_.get(), engine.assets(), engine.log(), pool, partsSurface_->format->format),
          whole_(wholeRenderer_.get(), engine.assets(), engine.log(), pool, wholeSurface_->format->format) {}

    long long paint(const DrawList& list, bool everything) override {
        const auto rects = parts_.paint(list, partsSurface_->w, partsSurface_->h, everything);
        // Magenta first, so that a pixel the whole painting leaves alone shows.
        SDL_FillRect(wholeSurface_.get(), nullptr, SDL_MapRGBA(wholeSurface_->format, 255, 0, 255, 255));
        whole_.paint(list, wholeSurface_->w, wholeSurface_->h, true);
        SDL_RenderFlush(partsRenderer_.get());
        SDL_RenderFlush(wholeRenderer_.get());
        return area(rects);
    }
    Difference difference() override { return compare(*partsSurface_, *wholeSurface_); }

    SdlPainter& painter() { return parts_; }

protected:
    SdlPainter& inParts() override { return parts_; }
    SdlPainter& whole() override { return whole_; }

private:
    Surface partsSurface_, wholeSurface_;
    Renderer partsRenderer_, wholeRenderer_;
    SdlPainter parts_, whole_;  // after their renderers, so they go first
};

// A window on SDL's OpenGL renderer: the window's own presenter paints in parts into the texture it
// keeps the frame in; the whole frame is painted into a texture of the same renderer.
class GpuPainters : public TwoPainters {
public:
    GpuPainters(Engine& engine, DecodePool& pool, int width, int height)
        : window_(SDL_CreateWindow("repaint", 0, 0, width, height, SDL_WINDOW_HIDDEN), SDL_DestroyWindow),
          renderer_(window_ ? SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr,
                    SDL_DestroyRenderer) {
        if (!renderer_) throw std::runtime_error(std::string("no GPU renderer: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        if (info.flags & SDL_RENDERER_SOFTWARE) throw std::runtime_error("the renderer is SDL's software one");
        presenter_ = std::make_unique<FramePresenter>(window_.get(), renderer_.get());
        parts_ = std::make_unique<SdlPainter>(renderer_.get(), engine.assets(), engine.log(), pool,
                                              SDL_GetWindowPixelFormat(window_.get()));
        whole_ = std::make_unique<SdlPainter>(renderer_.get(), engine.assets(), engine.log(), pool,
                                              SDL_GetWindowPixelFormat(window_.get()));
        canvas_ = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    ~GpuPainters() override {
        parts_.reset();
        whole_.reset();
        presenter_.reset();
        SDL_DestroyTexture(canvas_);
    }

    long long paint(const DrawList& list, bool everything) override {
        int w = 0, h = 0;
        SDL_QueryTexture(canvas_, nullptr, nullptr, &w, &h);
        const auto rects = presenter_->show(*parts_, list, w, h, everything);
        SDL_SetRenderTarget(renderer_.get(), canvas_);
        whole_->paint(list, w, h, true);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        return area(rects);
    }
    Difference difference() override {
        auto shown = presenter_->read();
        if (!shown) throw std::runtime_error(presenter_->problem());
        int w = 0, h = 0;
        SDL_QueryTexture(canvas_, nullptr, nullptr, &w, &h);
        Surface whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
        SDL_SetRenderTarget(renderer_.get(), canvas_);
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, whole->pixels, whole->pitch);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        return compare(*shown, *whole);
    }

protected:
    SdlPainter& inParts() override { return *parts_; }
    SdlPainter& whole() override { return *whole_; }

private:
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_;
    Renderer renderer_;
    std::unique_ptr<FramePresenter> presenter_;
    std::unique_ptr<SdlPainter> parts_, whole_;
    SDL_Texture* canvas_ = nullptr;
};

class PartialRepaint : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;

    void SetUp() override {
        ASSERT_TRUE(contentBuilt()) << contentBuildMissing();
        pipit::testing::registerAppClasses(registry_);
        prefs_ = pipit::testing::testPrefsFile();
        fs::remove(prefs_);
    }
    void TearDown() override {
        painters_.reset();
        harness_.reset();
        fs::remove(prefs_);
    }

    // The real content on a 960x540 screen, the welcome panel seen already.
    template <class Painters>
    void begin(const std::string& scene = {}) {
        HarnessOptions options = pipit::testing::appHarnessOptions(prefs_);
        options.prefInts = {{"WelcomeParents", 1}};
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.keepTraceInMemory = false;
        harness_ = std::make_unique<Harness>(registry_, options);
        harness_->start(scene);
        painters_ = std::make_unique<Painters>(harness_->engine(), pool_, kWidth, kHeight);
        check();
    }

    // Paints the frame both ways, as the window does (everything after a scene switch), and compares.
    void check() {
        Engine& engine = harness_->engine();
        const bool switched = engine.activeSceneName() != scene_;
        if (switched) {
            scene_ = engine.activeSceneName();
            painters_->prepare(engine);
        }
        const long long painted = paint(switched);
        ++frames_;
        if (painted > 0 && painted < kWidth * kHeight) ++partialFrames_;
        const Difference d = painters_->difference();
        if (d.count > 0 && failures_++ < 3)
            ADD_FAILURE() << "frame " << frames_ << " in " << scene_ << ": " << d.count << " pixels differ, the first at ("
                          << d.x << ", " << d.y << ")";
    }

    // The pool has no threads: what the last frame asked to decode (a picture grown larger than
    // its texture, a deck's cards) is decoded here, so both painters take it up in the same frame.
    long long paint(bool everything) {
        while (pool_.runOne()) {
        }
        return painters_->paint(DrawList::build(harness_->engine()), everything);
    }

    // The harness's steps, a frame at a time, each frame checked.
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * Engine::kFrameRate); ++i) {
            harness_->frames(1);
            check();
        }
    }
    // Frames until the decode pool has handed over every picture it was given.
    void settle() {
        auto& parts = static_cast<SoftwarePainters&>(*painters_);
        for (int i = 0; parts.painter().pictures().pending() > 0 && i < 60 * Engine::kFrameRate; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            harness_->frames(1);
            check();
        }
        ASSERT_EQ(parts.painter().pictures().pending(), 0u) << "the decode pool never finished";
    }
    void swipe(Vec2 from, Vec2 to, double seconds) {
        harness_->press(from);
        check();
        const int steps = static_cast<int>(seconds * Engine::kFrameRate);
        for (int i = 1; i <= steps; ++i) {
            harness_->move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            check();
        }
        harness_->release();
        check();
    }
    void tap(const std::string& name) {
        SceneObject* object = harness_->engine().find(name);
        ASSERT_NE(object, nullptr) << name << " in " << scene_;
        harness_->ui().scrollIntoView(*object);
        harness_->press(harness_->ui().screenRectOf(*object).center());
        check();
        harness_->release();
        check();
    }

    void session() {
        // The main menu: its intro, then the swipe hint sliding over the strip.
        wait(12);
        // The strip dragged left and let go, gliding to a stop; then dragged back.
        swipe({kWidth * 0.8f, kHeight * 0.5f}, {kWidth * 0.2f, kHeight * 0.5f}, 0.3);
        wait(2);
        swipe({kWidth * 0.2f, kHeight * 0.5f}, {kWidth * 0.9f, kHeight * 0.5f}, 0.2);
        wait(2);
        // A category bounces and opens its submenu; a topic opens from there.
        tap("Food_SubMenu");
        wait(4);
        tap("Fruits");
        wait(6);
        // Cards change; the picture's animations play; a comment.
        for (int i = 0; i < 3; ++i) {
            tap("NextButton");
            wait(1.5);
        }
        tap("CommentButton");
        wait(3);
        tap("PreviousButton");
        wait(1);
        // Home to the submenu, and on to the main menu.
        tap("HomeButton");
        wait(3);
        tap("HomeButton");
        wait(3);

        EXPECT_EQ(failures_, 0);
        // The session must have repainted in parts, or it proved nothing about them.
        EXPECT_GT(partialFrames_, 300) << "of " << frames_ << " frames";
    }

    // The tracing screen: its introduction and demo, then three strokes drawn a point a frame, one
    // taken back with undo, and one more begun over the others.
    void tracingSession() {
        wait(5.5);
        const Vec2 centre{kWidth * 0.5f, kHeight * 0.55f};
        auto stroke = [&](float radius, float turn) {
            auto at = [&](int i) {
                const float a = turn + static_cast<float>(i) * 0.12f;
                return centre + Vec2{std::cos(a), std::sin(a)} * (radius + static_cast<float>(i));
            };
            harness_->press(at(0));
            check();
            for (int i = 1; i < 40; ++i) {
                harness_->move(at(i));
                check();
            }
            harness_->release();
            check();
        };
        stroke(60, 0);
        stroke(90, 2);
        stroke(40, 4);
        wait(0.5);
        harness_->call("LineDrawer", "Undo", std::nullopt);
        wait(0.5);
        stroke(70, 1);
        wait(2);

        EXPECT_EQ(failures_, 0);
        EXPECT_GE(harness_->inspect("LineDrawer")["lineCount"].get<int>(), 3) << "the strokes were drawn";
        EXPECT_GT(partialFrames_, 150) << "of " << frames_ << " frames";
    }

    // The balloon game: ten balloons swaying (each turned a little, all the time) and drifting, two
    // clouds, a balloon popped.
    void balloonSession() {
        wait(8);
        tap("Frame6");
        wait(3);

        EXPECT_EQ(failures_, 0);
        EXPECT_GT(partialFrames_, 400) << "of " << frames_ << " frames";
    }

    // The balloon game with the renderer reset midway (its targets, or the whole device; both
    // painters, as both renderers would be): what the painter made on the renderer goes, the
    // pictures the scene shows are made again at once, the next frame is painted whole, and
    // painting in parts goes on equal to painting whole.
    void resetSession(bool device) {
        wait(3);
        auto& parts = static_cast<SoftwarePainters&>(*painters_);
        // The pool decodes the pictures not on screen yet at its own pace: count them once all are in.
        settle();
        const size_t pictures = parts.painter().pictures().size();
        const uint64_t generation = parts.painter().pictures().generation();
        ASSERT_GT(parts.painter().rotated().size(), 0u) << "the turned balloons were drawn";
        painters_->rendererReset(harness_->engine(), device);
        EXPECT_EQ(parts.painter().rotated().size(), 0u);
        EXPECT_EQ(parts.painter().scaledCount(), 0u);
        if (device) {
            EXPECT_EQ(parts.painter().texts().size(), 0u);
        }
        EXPECT_GT(parts.painter().pictures().size(), 0u) << "the scene's pictures are made again at once";
        EXPECT_EQ(parts.painter().pictures().generation() != generation, device);
        harness_->frames(1);
        EXPECT_EQ(paint(false), kWidth * kHeight);
        const DrawList drawn = DrawList::build(harness_->engine());
        for (const auto& item : drawn.items()) {
            const auto* picture = std::get_if<DrawPicture>(&item);
            if (!picture || !picture->picture) continue;
            const Rect& r = picture->rect;
            if (r.x >= kWidth || r.y >= kHeight || r.x + r.width <= 0 || r.y + r.height <= 0) continue;  // not drawn
            EXPECT_NE(parts.painter().pictures().loadedSize(*picture->picture), Vec2{})
                << picture->picture->id << ": every picture drawn is made again";
        }
        check();
        settle();
        EXPECT_EQ(parts.painter().pictures().size(), pictures) << "every picture is made again";
        wait(3);
        EXPECT_EQ(failures_, 0);
    }

    ClassRegistry registry_;
    fs::path prefs_;
    DecodePool pool_{0};
    std::unique_ptr<Harness> harness_;
    std::unique_ptr<TwoPainters> painters_;
    std::string scene_;
    int frames_ = 0, partialFrames_ = 0, failures_ = 0;
};

TEST_F(PartialRepaint, EqualsAWholeRepaintAfterEveryFrameOfASession) {
    useHeadlessDrivers();
    begin<SoftwarePainters>();
    session();
}

TEST_F(PartialRepaint, EqualsAWholeRepaintWhileStrokesAreDrawn) {
    useHeadlessDrivers();
    begin<SoftwarePainters>("AlphabetTracing");
    tracingSession();
}

TEST_F(PartialRepaint, EqualsAWholeRepaintWhileTurnedPicturesMove) {
    useHeadlessDrivers();
    begin<SoftwarePainters>("NumbersGame");
    balloonSession();
}

TEST_F(PartialRepaint, AfterARendererResetPaintsWholeWithEverythingMadeAgain) {
    useHeadlessDrivers();
    for (const bool device : {false, true}) {
        SCOPED_TRACE(device ? "device reset" : "targets reset");
        scene_.clear();
        begin<SoftwarePainters>("NumbersGame");
        resetSession(device);
    }
}

// These need a display and OpenGL: the test partial_repaint_on_a_gpu_under_xvfb runs them.
TEST_F(PartialRepaint, DISABLED_OnAGpuRendererEqualsAWholeRepaintAfterEveryFrameOfASession) {
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    begin<GpuPainters>();
    session();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(PartialRepaint, DISABLED_OnAGpuRendererEqualsAWholeRepaintWhileStrokesAreDrawn) {
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    begin<GpuPainters>("AlphabetTracing");
    tracingSession();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform::testing
