// Strokes as the painter draws them on SDL's software renderer: solid all along a bending stroke
// (no seams where segments meet), round where sparse points bend sharply, a dot for a tap; a box
// over a stroke hides it where opaque and lets it through where not; and a
// painter that keeps what lies under the last stroke shows every frame as painting it afresh would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/Log.h"

namespace platform::testing {
namespace {

constexpr int kSize = 160;
constexpr Color kRed{1, 0, 0, 1};

class Target {
public:
    Target()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          painter_(std::make_unique<SdlPainter>(renderer_.get(), assets_, log_, pool_, surface_->format->format)) {}
    ~Target() { painter_.reset(); }

    // Over the frame before, repainting what changed; `whole`: all of it.
    void paint(const std::vector<DrawItem>& items, bool whole = false) {
        DrawList list;
        for (const auto& item : items) list.add(item);
        painter_->paint(list, kSize, kSize, whole);
        SDL_RenderPresent(renderer_.get());
    }
    // x from the left, y from the bottom, as the DrawList has them.
    Rgba at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + (kSize - 1 - y) * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The number of pixels that differ from the other target's.
    int differences(const Target& other) const {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba a = at(x, y), b = other.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++count;
            }
        return count;
    }

private:
    AssetCatalog assets_;
    Log log_;
    DecodePool pool_{1};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
    std::unique_ptr<SdlPainter> painter_;
};

bool red(Rgba c) { return c.r > 240 && c.g < 15 && c.b < 15; }

DrawLine stroke(std::vector<Vec2> points, float width, Color color = kRed) { return {std::move(points), width, color, color}; }

TEST(StrokePainting, ABendingStrokeIsSolidAllAlongWithoutSeams) {
    Target target;
    std::vector<Vec2> wave;
    for (int i = 0; i <= 28; ++i) {
        const float x = 10 + static_cast<float>(i) * 5;
        wave.push_back({x, 80 + 40 * std::sin(x / 14)});
    }
    target.paint({stroke(wave, 20)});
    int checked = 0;
    for (size_t i = 0; i + 1 < wave.size(); ++i)
        for (float t = 0; t < 1; t += 0.1f) {
            const Vec2 p = wave[i] + (wave[i + 1] - wave[i]) * t;
            const Vec2 d = wave[i + 1] - wave[i];
            const Vec2 side{-d.y / d.length(), d.x / d.length()};
            for (float off : {-7.0f, -3.5f, 0.0f, 3.5f, 7.0f}) {
                const Vec2 q = p + side * off;
                const Rgba c = target.at(static_cast<int>(q.x), static_cast<int>(q.y));
                EXPECT_TRUE(red(c)) << "inside the stroke at (" << q.x << ", " << q.y << "): " << c;
                ++checked;
            }
        }
    EXPECT_GT(checked, 1000);
}

TEST(StrokePainting, AStraightStrokeShowsNoSeamWhereItsSegmentsMeet) {
    // Joints just past a pixel's edge, where the rasteriser can leave a column unfilled.
    Target target;
    std::vector<Vec2> line;
    for (int i = 0; i < 8; ++i) line.push_back({10.05f + 19.2f * static_cast<float>(i), 80.3f});
    target.paint({stroke(line, 24)});
    int light = 0;
    for (int y = 72; y <= 88; ++y)
        for (int x = 12; x < 142; ++x)
            if (!red(target.at(x, y))) ++light;
    EXPECT_EQ(light, 0);
}

TEST(StrokePainting, SparsePointsAroundACircleGiveARoundStroke) {
    Target target;
    constexpr float kPi = std::numbers::pi_v<float>;
    const Vec2 centre{80, 80};
    const float radius = 50;
    std::vector<Vec2> ring;
    for (int i = 0; i <= 8; ++i)  // an octagon's corners, about 38 pixels apart, round to the start
        ring.push_back(centre + Vec2{std::cos(kPi / 4 * static_cast<float>(i)), std::sin(kPi / 4 * static_cast<float>(i))} * radius);
    target.paint({stroke(ring, 16)});
    for (int i = 1; i < 7; ++i) {  // the first and last sides run straight on from the stroke's ends
        // Halfway between two corners, where the octagon's side lies 3.8 pixels inside the circle.
        const float a = kPi / 4 * (static_cast<float>(i) + 0.5f);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 edge = centre + dir * (radius + 6), beyond = centre + dir * (radius + 11);
        EXPECT_TRUE(red(target.at(static_cast<int>(edge.x), static_cast<int>(edge.y)))) << "round out to the circle, side " << i;
        EXPECT_TRUE(target.at(static_cast<int>(beyond.x), static_cast<int>(beyond.y)).white()) << "and no further, side " << i;
    }
}

TEST(StrokePainting, ATapIsARoundDot) {
    Target target;
    target.paint({stroke({{80, 80}, {80, 80}}, 30)});
    for (const Vec2 inside : {Vec2{80, 80}, Vec2{93, 80}, Vec2{66, 80}, Vec2{80, 93}, Vec2{80, 66}, Vec2{89, 89}})
        EXPECT_TRUE(red(target.at(static_cast<int>(inside.x), static_cast<int>(inside.y)))) << inside.x << ", " << inside.y;
    for (const Vec2 outside : {Vec2{93, 93}, Vec2{66, 66}, Vec2{97, 80}})
        EXPECT_TRUE(target.at(static_cast<int>(outside.x), static_cast<int>(outside.y)).white()) << outside.x << ", " << outside.y;
}

// ---- Boxes (pictures without a texture) over a stroke ----------------------------------------------

struct BoxOver {
    const char* name;
    float rotation;
    float alpha;
    Rgba inside;  // the colour at the box's centre, where the stroke runs under it
};
void PrintTo(const BoxOver& c, std::ostream* out) { *out << c.name; }

class BoxPainting : public ::testing::TestWithParam<BoxOver> {};

TEST_P(BoxPainting, AnOpaqueBoxCoversWhatLiesUnderItAndATranslucentOneLetsItThrough) {
    const BoxOver& c = GetParam();
    Target target;
    const DrawPicture box{nullptr, {50, 50, 60, 60}, c.rotation, {0, 0, 1, c.alpha}, false, {}};
    target.paint({stroke({{10, 80}, {150, 80}}, 20), box});
    const Rgba at = target.at(80, 80);
    EXPECT_NEAR(at.r, c.inside.r, 1) << at;
    EXPECT_NEAR(at.g, c.inside.g, 1) << at;
    EXPECT_NEAR(at.b, c.inside.b, 1) << at;
    EXPECT_TRUE(target.at(80, 30).white()) << "beside the stroke, below the box: nothing drawn";
    EXPECT_TRUE(red(target.at(20, 80))) << "the stroke outside the box";
}

INSTANTIATE_TEST_SUITE_P(Table, BoxPainting,
                         ::testing::Values(BoxOver{"Opaque", 0, 1, {0, 0, 255, 255}},
                                           BoxOver{"OpaqueAndTurned", 30, 1, {0, 0, 255, 255}},
                                           BoxOver{"Translucent", 0, 0.5f, {127, 0, 128, 255}},
                                           BoxOver{"TranslucentAndTurned", 30, 0.5f, {127, 0, 128, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The picture kept under the last stroke ------------------------------------------------------

TEST(StrokePainting, KeepingWhatLiesUnderTheLastStrokeShowsEveryFrameAsPaintingItAfreshWould) {
    const DrawPicture box{nullptr, {10, 10, 60, 60}, 0, {0.2f, 0.6f, 1, 1}, false, {}};
    const DrawPicture movedBox{nullptr, {90, 10, 60, 60}, 0, {0.2f, 0.6f, 1, 1}, false, {}};
    const DrawLine first = stroke({{20, 120}, {140, 120}}, 12, {0, 0.7f, 0, 1});
    const DrawLine growing = stroke({{20, 40}, {60, 60}}, 12);
    const DrawLine grown = stroke({{20, 40}, {60, 60}, {100, 40}}, 12);
    const DrawLine next = stroke({{40, 90}, {120, 90}}, 12, {0.5f, 0, 0.5f, 1});
    struct Frame {
        const char* what;
        std::vector<DrawItem> items;
        Vec2 probe;        // a point of the last stroke, or where a stroke was
        bool probeIsRed;
    };
    const std::vector<Frame> frames{
        {"a stroke begins over a box and a stroke", {box, first, growing}, {40, 50}, true},
        {"it grows", {box, first, grown}, {90, 45}, true},
        {"the finger lifts and the next begins", {box, first, grown, next}, {90, 45}, true},
        {"undo takes the grown stroke back", {box, first, next}, {90, 45}, false},
        {"the box under the strokes moves", {movedBox, first, next}, {90, 45}, false},
        {"the last stroke changes colour", {movedBox, first, stroke({{40, 90}, {120, 90}}, 12)}, {80, 90}, true},
        {"the box moves back as the last stroke grows", {box, first, stroke({{40, 90}, {120, 90}, {140, 60}}, 12)},
         {130, 75}, true},
    };
    // A frame that does not end in a stroke is painted straight onto the target: the reference.
    const DrawPicture nothing{nullptr, {0, 0, 1, 1}, 0, {1, 1, 1, 0}, false, {}};
    Target kept;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        kept.paint(frame.items);
        Target direct;
        std::vector<DrawItem> items = frame.items;
        items.push_back(nothing);
        direct.paint(items);
        EXPECT_EQ(kept.differences(direct), 0);
        EXPECT_EQ(red(kept.at(static_cast<int>(frame.probe.x), static_cast<int>(frame.probe.y))), frame.probeIsRed);
    }
}

}  // namespace
}  // namespace platform::testing
