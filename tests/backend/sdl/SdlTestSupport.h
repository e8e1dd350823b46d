// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the window backend's tests: SDL and OpenAL on their display-less, sound-less
// drivers, PNG pictures made and read back, and a component that draws whatever a test gives it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../platform/store/TemporaryDirectory.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/DrawList.h"

namespace platform::testing {

// No display and no sound card needed; a driver chosen from outside is kept. SDL's dummy video
// driver draws in software; its offscreen driver would load the GL stack, whose leaks the
// sanitizer run would report.
inline void useHeadlessDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
}

// A table of cases run with SDL's video up on the dummy driver, each case in a folder of its own.
template <typename Case>
class SdlVideoCases : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
    TemporaryDirectory dir_;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool dark() const { return r < 90 && g < 90 && b < 90; }
    bool white() const { return r > 235 && g > 235 && b > 235; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Writes a picture of one colour.
inline void writeSolidPng(const std::filesystem::path& file, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file.string());
}

// A PNG read back, addressed like the DrawList: x from the left, y from the bottom.
class PngPixels {
public:
    explicit PngPixels(const std::filesystem::path& file) : surface_(nullptr, SDL_FreeSurface) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
    }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
};

// Draws the items a test puts in it, so the painter can be checked item by item.
class Sketch : public Component, public Drawable {
public:
    static constexpr const char* kClassName = "Sketch";
    static void bind(ClassBinder<Sketch>& b) { (void)b; }
    void draw(DrawList& list) const override {
        for (const auto& item : items) list.add(item);
    }
    std::vector<DrawItem> items;
};

}  // namespace platform::testing
