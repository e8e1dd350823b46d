// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's short cuts on SDL's software renderer show what drawing every item plainly shows:
// a box that is not turned, filled as a rectangle, covers the pixels its two triangles would; and
// what lies under an opaque box that fills a repainted rectangle is left out without showing
// through, whatever the target held before.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "SdlTestSupport.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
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

int differing(const Target& a, const Target& b, int& firstX, int& firstY) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto pa = static_cast<const Uint32*>(a.surface->pixels)[y * a.surface->pitch / 4 + x];
            const auto pb = static_cast<const Uint32*>(b.surface->pixels)[y * b.surface->pitch / 4 + x];
            if (pa != pb && count++ == 0) firstX = x, firstY = y;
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
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<DrawPicture> boxes = c.under;
        boxes.push_back(moving);
        DrawList list;
        for (const auto& b : boxes) list.add(b);
        painter.paint(list, kWidth, kHeight, frame == 0);
        SDL_RenderFlush(painted.renderer.get());
        drawPlainly(plain, boxes);
        int x = -1, y = -1;
        EXPECT_EQ(differing(painted, plain, x, y), 0) << "frame " << frame << ", first at (" << x << ", " << y << ")";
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

}  // namespace
}  // namespace platform::testing
