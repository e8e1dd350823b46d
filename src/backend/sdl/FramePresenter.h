// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window's frames are painted and how they reach the screen. On SDL's software renderer the
// window's own surface keeps its pixels between frames, so a frame is painted where it changed and
// only those rectangles are sent to the display. A GPU's back buffer keeps nothing once presented,
// so the frame lives in a texture kept between frames, painted where it changed and shown whole.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class DrawList;
class SdlPainter;

class FramePresenter {
public:
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

    FramePresenter(SDL_Window* window, SDL_Renderer* renderer);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Paints the list over the frame shown (`whole`: all of it) and shows it. Returns the
    // rectangles painted: none when nothing changed, so nothing was sent. A new size repaints
    // everything.
    std::vector<SDL_Rect> show(SdlPainter& painter, const DrawList& list, int width, int height, bool whole);
    // The renderer was reset: a GPU's frame texture is made again by the next show().
    void rendererReset();
    // The frame as shown, in RGBA; null (and problem() says why) if it cannot be read.
    SurfacePtr read() const;
    // Why the last frame could not be shown or read, or empty.
    const std::string& problem() const { return problem_; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool software_;
    SDL_Texture* canvas_ = nullptr;  // a GPU renderer's frame
    mutable std::string problem_;
};

}  // namespace platform
