// SPDX-License-Identifier: GPL-3.0-or-later
// A turned picture drawn from its kept copy is the picture turned directly, within a little
// smoothing, wherever it lies; the copy is made once per angle step and size, and the copies kept
// stay within their budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "SdlTestSupport.h"
#include "backend/sdl/RotatedPictures.h"

namespace platform::testing {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

struct Turn {
    const char* what;
    int textureW, textureH;  // the picture's texture
    int w, h;                // drawn this large
    float degrees;
    int x, y;                // its top-left corner on the target
};
void PrintTo(const Turn& t, std::ostream* out) { *out << t.what; }

// A software target, white, as the window's software path paints on.
struct Target {
    Target() : surface(SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface),
               renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {
        SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
        SDL_RenderClear(renderer.get());
    }
    Surface surface;
    Renderer renderer;
};

// A picture with an edge of soft alpha and colour that changes across it, so a copy offset by a
// pixel or turned the wrong way shows.
SDL_Texture* pattern(SDL_Renderer* renderer, int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4;
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<Uint8>(std::clamp((0.5f - d) * 20, 0.0f, 1.0f) * 255);
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / w), static_cast<Uint8>(y * 255 / h), 90, alpha);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s.get());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

class RotatedCopy : public ::testing::TestWithParam<Turn> {};

TEST_P(RotatedCopy, MatchesThePictureTurnedDirectly) {
    const Turn& t = GetParam();
    Target direct, kept;
    SDL_Texture* a = pattern(direct.renderer.get(), t.textureW, t.textureH);
    SDL_Texture* b = pattern(kept.renderer.get(), t.textureW, t.textureH);
    const float angle = static_cast<float>(RotatedPictures::steps(t.degrees)) * RotatedPictures::kStepDegrees;
    const SDL_FRect dst{static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.w), static_cast<float>(t.h)};
    SDL_RenderCopyExF(direct.renderer.get(), a, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    {
        RotatedPictures rotated(kept.renderer.get());
        const auto turned = rotated.get(b, t.w, t.h, t.degrees);
        ASSERT_NE(turned.texture, nullptr) << SDL_GetError();
        const SDL_Rect at{t.x - (turned.width - t.w) / 2, t.y - (turned.height - t.h) / 2, turned.width, turned.height};
        SDL_RenderCopy(kept.renderer.get(), turned.texture, nullptr, &at);
        SDL_RenderFlush(kept.renderer.get());
    }
    SDL_RenderFlush(direct.renderer.get());
    // Channels may differ by a rounding or two of the smoothing; the picture's placement may not.
    int worst = 0;
    long long total = 0, far = 0;
    const SDL_Surface& p = *direct.surface;
    const SDL_Surface& q = *kept.surface;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            Uint8 c1[4], c2[4];
            SDL_GetRGBA(static_cast<const Uint32*>(p.pixels)[y * p.pitch / 4 + x], p.format, &c1[0], &c1[1], &c1[2], &c1[3]);
            SDL_GetRGBA(static_cast<const Uint32*>(q.pixels)[y * q.pitch / 4 + x], q.format, &c2[0], &c2[1], &c2[2], &c2[3]);
            int d = 0;
            for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(c1[i] - c2[i]));
            worst = std::max(worst, d);
            total += d;
            if (d > 24) ++far;
        }
    const double mean = static_cast<double>(total) / (p.w * p.h);
    EXPECT_LT(mean, 0.5) << "worst channel difference " << worst;
    EXPECT_LT(far, t.w + t.h) << "pixels off by more than 24, worst " << worst;
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatedCopy,
    ::testing::Values(Turn{"a sway to the left", 100, 80, 100, 80, 2.5f, 60, 50},
                      Turn{"a sway to the right, odd sizes", 61, 91, 61, 91, -3.0f, 101, 70},
                      Turn{"a quarter of the way round", 50, 50, 50, 50, 45.0f, 140, 90},
                      Turn{"drawn larger than its texture", 64, 48, 120, 90, 1.75f, 90, 60},
                      Turn{"drawn smaller than its texture", 200, 160, 100, 80, -1.25f, 30, 40},
                      Turn{"half off the target", 100, 100, 100, 100, 2.0f, -50, 180}),
    [](const ::testing::TestParamInfo<Turn>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(RotatedPictures, MakesOneCopyPerAngleStepAndSize) {
    Target target;
    SDL_Texture* picture = pattern(target.renderer.get(), 40, 40);
    RotatedPictures rotated(target.renderer.get());
    const auto first = rotated.get(picture, 40, 40, 2.0f);
    // Within the same step: the same copy.
    EXPECT_EQ(rotated.get(picture, 40, 40, 2.0f + RotatedPictures::kStepDegrees * 0.4f).texture, first.texture);
    EXPECT_EQ(rotated.size(), 1u);
    // Another step, another size: copies of their own.
    EXPECT_NE(rotated.get(picture, 40, 40, 2.0f + RotatedPictures::kStepDegrees).texture, first.texture);
    EXPECT_NE(rotated.get(picture, 41, 40, 2.0f).texture, first.texture);
    EXPECT_EQ(rotated.size(), 3u);
    rotated.clear();
    EXPECT_EQ(rotated.size(), 0u);
    EXPECT_EQ(rotated.bytes(), 0u);
    SDL_DestroyTexture(picture);
}

TEST(RotatedPictures, KeepsTheCopiesWithinTheBudgetDroppingTheLeastDrawn) {
    Target target;
    SDL_Texture* picture = pattern(target.renderer.get(), 64, 64);
    RotatedPictures rotated(target.renderer.get());
    // Large copies, about 4 MB each: the budget holds a few.
    const auto kept = rotated.get(picture, 1000, 1000, 1.0f);
    for (int i = 1; i <= 12; ++i) {
        rotated.get(picture, 1000, 1000, 1.0f + static_cast<float>(i) * RotatedPictures::kStepDegrees);
        rotated.get(picture, 1000, 1000, 1.0f);  // drawn every time: stays
        EXPECT_LE(rotated.bytes(), RotatedPictures::kBudgetBytes);
    }
    EXPECT_LT(rotated.size(), 13u);
    const size_t before = rotated.size();
    EXPECT_EQ(rotated.get(picture, 1000, 1000, 1.0f).texture, kept.texture);
    EXPECT_EQ(rotated.size(), before);
    SDL_DestroyTexture(picture);
}

}  // namespace
}  // namespace platform::testing
