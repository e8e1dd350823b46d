// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/FramePresenter.h"

#include "backend/sdl/SdlPainter.h"

namespace platform {

FramePresenter::FramePresenter(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    // If the renderer's info cannot be read, software_ stays false and the frame goes through a
    // texture.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FramePresenter::~FramePresenter() {
    if (canvas_) SDL_DestroyTexture(canvas_);
}

std::vector<SDL_Rect> FramePresenter::show(SdlPainter& painter, const DrawList& list, int width, int height,
                                           bool whole) {
    problem_.clear();
    if (software_) {
        auto rects = painter.paint(list, width, height, whole);
        // An empty list means nothing was repainted, so the display is left as it is.
        if (rects.empty()) return rects;
        // SDL may batch drawing commands; the flush puts their pixels in the window's surface
        // before its rectangles are sent.
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
            problem_ = std::string("cannot show the frame: ") + SDL_GetError();
        return rects;
    }
    int canvasW = 0, canvasH = 0;
    if (canvas_) SDL_QueryTexture(canvas_, nullptr, nullptr, &canvasW, &canvasH);
    // True for the first frame, after rendererReset() and on a new size. The new texture holds
    // none of the old frame, so `whole` is forced below.
    if (!canvas_ || canvasW != width || canvasH != height) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!canvas_) {
            problem_ = std::string("cannot keep the frame in a texture: ") + SDL_GetError();
            return {};
        }
        // The copy to the window then replaces what the back buffer holds instead of blending with
        // it.
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        whole = true;
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    auto rects = painter.paint(list, width, height, whole);
    // The target goes back to the window even when nothing was painted, or later drawing would
    // land in the canvas.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rects.empty()) return rects;
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return rects;
}

void FramePresenter::rendererReset() {
    // With canvas_ null, show() makes a texture and repaints everything, and read() reports that
    // there is no frame.
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
}

FramePresenter::SurfacePtr FramePresenter::read() const {
    SurfacePtr none(nullptr, SDL_FreeSurface);
    int w = 0, h = 0;
    if (software_) {
        SDL_Surface* shown = SDL_GetWindowSurface(window_);
        if (!shown) {
            problem_ = SDL_GetError();
            return none;
        }
        return SurfacePtr(SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    }
    if (!canvas_ || SDL_QueryTexture(canvas_, nullptr, nullptr, &w, &h) != 0) {
        problem_ = "no frame has been shown";
        return none;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    // SDL reads pixels from the current target, so the canvas is bound for the read and unbound
    // before the result is checked; a failed read leaves the window as target too.
    SDL_SetRenderTarget(renderer_, canvas_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        problem_ = std::string("cannot read the frame: ") + SDL_GetError();
        return none;
    }
    return out;
}

}  // namespace platform
