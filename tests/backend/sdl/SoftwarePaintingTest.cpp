// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's short cuts on SDL's software renderer show what drawing every item plainly shows:
// a box that is not turned, filled as a rectangle, covers the pixels its two triangles would; what
// lies under an opaque box that fills a repainted rectangle is left out without showing through,
// whatever the target held before; a picture is repainted only when it lands on other pixels,
// and then no further than the pixels that change; and the copy of a picture shown scaled stays
// while it shows, though nothing repaints it, and goes when it no longer shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "SdlTestSupport.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform::testing {
namespace {

constexpr int kWidth = 96, kHeight = 64;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

struct Target {
    Target()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {}
    void fill(Uint8 r, Uint8 g, Uint8 b) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    }
    Surface surface;
    Renderer renderer;
};

// The boxes drawn the plain way: a white page, then each box as its two triangles.
void drawPlainly(Target& target, const std::vector<DrawPicture>& boxes) {
    SDL_Renderer* r = target.renderer.get();
    target.fill(255, 255, 255);
    for (const DrawPicture& box : boxes) {
        if (box.clip) {
            const SDL_Rect c{static_cast<int>(box.clip->x), kHeight - static_cast<int>(box.clip->y + box.clip->height),
                             static_cast<int>(box.clip->width), static_cast<int>(box.clip->height)};
            SDL_RenderSetClipRect(r, &c);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
        const SDL_Color c{byte(box.tint.r), byte(box.tint.g), byte(box.tint.b), byte(box.tint.a)};
        const Vec2 centre = box.rect.center();
        const float a = box.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
        auto corner = [&](float dx, float dy) {
            return SDL_Vertex{{centre.x + dx * cs - dy * sn, kHeight - (centre.y + dx * sn + dy * cs)}, c, {0, 0}};
        };
        const float hw = box.rect.width / 2, hh = box.rect.height / 2;
        const SDL_Vertex v[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
    }
    SDL_RenderFlush(r);
}

// Pixels that differ; with a tolerance, those whose colour differs by more than that in a channel
// (alpha left out: a window shows none).
int differing(const Target& a, const Target& b, int& firstX, int& firstY, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto pa = static_cast<const Uint32*>(a.surface->pixels)[y * a.surface->pitch / 4 + x];
            const auto pb = static_cast<const Uint32*>(b.surface->pixels)[y * b.surface->pitch / 4 + x];
            bool differs = tolerance == 0 && pa != pb;
            for (int shift = 0; tolerance > 0 && shift < 24; shift += 8)
                differs = differs || std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff)) > tolerance;
            if (differs && count++ == 0) firstX = x, firstY = y;
        }
    return count;
}

constexpr Color kSky{0.8f, 0.9f, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0.2f, 0.7f, 0.3f, 1};

DrawPicture box(Rect rect, Color tint, float rotation = 0, std::optional<Rect> clip = std::nullopt) {
    return DrawPicture{nullptr, rect, rotation, tint, false, clip};
}

struct Boxes {
    const char* what;
    std::vector<DrawPicture> under;  // drawn first
    DrawPicture moving;              // drawn last, then moved by a fraction of a pixel
};
void PrintTo(const Boxes& b, std::ostream* out) { *out << b.what; }

class SoftwareBoxes : public ::testing::TestWithParam<Boxes> {
protected:
    void SetUp() override { useHeadlessDrivers(); }
};

TEST_P(SoftwareBoxes, PaintedOverAnythingEqualTheirTrianglesOnAWhitePage) {
    const Boxes& c = GetParam();
    Target painted, plain;
    AssetCatalog assets;
    Log log;
    DecodePool pool{1};
    SdlPainter painter(painted.renderer.get(), assets, log, pool, painted.surface->format->format);
    // Magenta, so that any pixel the painter leaves alone shows.
    painted.fill(255, 0, 255);
    DrawPicture moving = c.moving;
    // A see-through box filled as a rectangle is blended in place, where its triangles blend a
    // scratch copy: SDL rounds the two apart, so a colour may differ by a step, coverage not.
    const bool seeThrough = std::any_of(c.under.begin(), c.under.end(), [](const DrawPicture& b) { return b.tint.a < 1; }) ||
                            c.moving.tint.a < 1;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<DrawPicture> boxes = c.under;
        boxes.push_back(moving);
        DrawList list;
        for (const auto& b : boxes) list.add(b);
        painter.paint(list, kWidth, kHeight, frame == 0);
        SDL_RenderFlush(painted.renderer.get());
        drawPlainly(plain, boxes);
        int x = -1, y = -1;
        EXPECT_EQ(differing(painted, plain, x, y, seeThrough ? 1 : 0), 0)
            << "frame " << frame << ", first at (" << x << ", " << y << ")";
        moving.rect.x += 3.375f;
        moving.rect.y -= 1.625f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBoxes,
    ::testing::Values(
        Boxes{"a backdrop over everything, a box at fractions of a pixel",
              {box({0, 0, kWidth, kHeight}, kSky)}, box({10.25f, 7.75f, 20.5f, 13.125f}, kRed)},
        Boxes{"a backdrop over half the page, its edge inside a pixel",
              {box({0, 0, 47.625f, kHeight}, kSky)}, box({40.5f, 20.5f, 12.75f, 9.25f}, kRed)},
        Boxes{"a backdrop cut to part of the page by its clip",
              {box({0, 0, kWidth, kHeight}, kSky, 0, Rect{8, 4, 60, 40})}, box({30.5f, 20.25f, 9.5f, 30.5f}, kRed)},
        Boxes{"a backdrop that lets the page through", {box({0, 0, kWidth, kHeight}, {0.1f, 0.2f, 0.9f, 0.5f})},
              box({12.5f, 12.5f, 20, 20}, kRed)},
        Boxes{"a turned backdrop", {box({-4, -4, kWidth + 8, kHeight + 8}, kSky, 10)},
              box({20.5f, 20.5f, 11.25f, 11.25f}, kRed)},
        Boxes{"boxes reaching past every edge",
              {box({-10.5f, -6.25f, 40.5f, 90}, kGreen), box({70.75f, 30.5f, 50, 50}, kSky)},
              box({-3.5f, 50.75f, 20.25f, 30}, kRed)},
        Boxes{"boxes narrower than a pixel", {box({0, 0, kWidth, kHeight}, kSky), box({20.25f, 3.5f, 0.5f, 40}, kGreen)},
              box({30.75f, 10.125f, 0.75f, 0.5f}, kRed)}));

struct Change {
    const char* what;
    float dx, dy, turn, alpha;  // to the picture's place, its angle and its tint's alpha
    bool repaints;
};
void PrintTo(const Change& c, std::ostream* out) { *out << c.what; }

class SoftwarePicture : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override { useHeadlessDrivers(); }
};

TEST_P(SoftwarePicture, IsRepaintedOnlyWhereThePixelsItCoversChange) {
    const Change& c = GetParam();
    TemporaryDirectory dir;
    writeSolidPng(dir.path() / "p.png", 20, 30, 200, 40, 40);
    AssetCatalog assets;
    const Picture& picture = assets.addPicture({"p", dir.path() / "p.png", 20, 30});
    Log log;
    DecodePool pool{1};
    Target target;
    SdlPainter painter(target.renderer.get(), assets, log, pool, target.surface->format->format);
    auto frame = [&](float dx, float dy, float turn, float alpha) {
        DrawList list;
        list.add(box({0, 0, kWidth, kHeight}, kSky));
        list.add(DrawPicture{&picture, {30.3f + dx, 20.2f + dy, 20, 30}, turn, {1, 1, 1, alpha}, false, {}});
        return list;
    };
    painter.paint(frame(0, 0, 0, 1), kWidth, kHeight, true);
    SDL_RenderFlush(target.renderer.get());
    const Surface before(SDL_DuplicateSurface(target.surface.get()), SDL_FreeSurface);
    const auto rects = painter.paint(frame(c.dx, c.dy, c.turn, c.alpha), kWidth, kHeight, false);
    SDL_RenderFlush(target.renderer.get());

    // The pixels that changed, and every one inside a rectangle repainted.
    SDL_Rect changed{};
    long long area = 0;
    for (const auto& r : rects) area += static_cast<long long>(r.w) * r.h;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int at = y * kWidth + x;
            if (static_cast<const Uint32*>(before->pixels)[at] == static_cast<const Uint32*>(target.surface->pixels)[at])
                continue;
            const SDL_Rect pixel{x, y, 1, 1};
            SDL_UnionRect(&changed, &pixel, &changed);
            if (SDL_RectEmpty(&changed)) changed = pixel;
            const SDL_Point p{x, y};
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
                << "(" << x << ", " << y << ") changed outside what was repainted";
        }
    if (!c.repaints) {
        EXPECT_TRUE(rects.empty()) << rects.size() << " rectangles, " << area << " pixels";
        EXPECT_TRUE(SDL_RectEmpty(&changed));
        return;
    }
    ASSERT_FALSE(SDL_RectEmpty(&changed));
    // A turned copy keeps a pixel or two of room around the picture for its smoothed edge.
    const int room = c.turn != 0 ? 4 : 0;
    EXPECT_LE(area, static_cast<long long>(changed.w + room) * (changed.h + room))
        << "changed " << changed.w << "x" << changed.h << ", repainted " << area << " pixels in " << rects.size();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwarePicture,
    ::testing::Values(Change{"moved by a tenth of a pixel", 0.1f, -0.1f, 0, 1, false},
                      Change{"turned by a fraction of a step", 0, 0, 0.2f, 1, false},
                      Change{"faded by less than a shade", 0, 0, 0, 0.999f, false},
                      Change{"moved across a pixel's middle", 0.3f, 0, 0, 1, true},
                      Change{"moved a few pixels up and left", -3.5f, 4.25f, 0, 1, true},
                      Change{"turned by a step", 0, 0, 0.75f, 1, true},
                      Change{"turned and moved", 2, 1, -3, 1, true},
                      Change{"faded by half", 0, 0, 0, 0.5f, true}));

TEST(SoftwarePictures, AScaledCopyStaysWhileItsPictureShowsAndGoesWhenItNoLongerDoes) {
    useHeadlessDrivers();
    TemporaryDirectory dir;
    writeSolidPng(dir.path() / "p.png", 20, 30, 200, 40, 40);
    AssetCatalog assets;
    const Picture& picture = assets.addPicture({"p", dir.path() / "p.png", 20, 30});
    Log log;
    DecodePool pool{1};
    Target target;
    SdlPainter painter(target.renderer.get(), assets, log, pool, target.surface->format->format);
    // A picture at rest drawn at half its size, and the same picture at its own size moving
    // elsewhere, so that only the mover is repainted.
    auto paint = [&](int frame, bool withStill) {
        DrawList list;
        list.add(box({0, 0, kWidth, kHeight}, kSky));
        if (withStill) list.add(DrawPicture{&picture, {4, 4, 10, 15}, 0, {1, 1, 1, 1}, false, {}});
        list.add(DrawPicture{&picture, {40.0f + static_cast<float>(frame), 20, 20, 30}, 0, {1, 1, 1, 1}, false, {}});
        return painter.paint(list, kWidth, kHeight, frame == 0);
    };
    paint(0, true);
    ASSERT_EQ(painter.scaledCount(), 1u);
    for (int frame = 1; frame < 6; ++frame) {
        const auto rects = paint(frame, true);
        ASSERT_FALSE(rects.empty());
        const SDL_Rect still{4, kHeight - 19, 10, 15};
        EXPECT_FALSE(std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &still); }))
            << "the picture at rest was repainted";
        EXPECT_EQ(painter.scaledCount(), 1u) << "frame " << frame;
    }
    paint(6, false);
    EXPECT_EQ(painter.scaledCount(), 0u);
}

}  // namespace
}  // namespace platform::testing
