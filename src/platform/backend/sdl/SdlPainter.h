// Turns a frame's DrawList into pixels on an SDL renderer (a window's or a software target's):
// pictures with tint, rotation and preserved aspect, plain boxes, text labels, thick strokes, each
// cut to its clip (a scroll view's viewport) when it has one.
// The DrawList's origin is bottom-left; SDL's is top-left, so every y is flipped here.
// A frame that ends in a stroke keeps what lies under that stroke as a picture of its own: while a
// finger draws, only that stroke changes, so the next frame copies the picture and draws one
// stroke, however many strokes the page holds; a new stroke adds the one before it to the picture.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/backend/sdl/PictureTextures.h"
#include "platform/backend/sdl/TextTextures.h"
#include "platform/core/DrawList.h"

namespace platform {

class Engine;

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Loads every picture the live objects can show, at the size the scene shows it, frees the
    // rest, and lets the previous scene's labels go; call after a scene has been created and
    // when the screen grows.
    void prepareScene(const Engine& engine);
    // Clears the target and draws the list; screenHeight is the target's height in pixels.
    void paint(const DrawList& list, int screenHeight);

    const PictureTextures& pictures() const { return pictures_; }
    const TextTextures& texts() const { return texts_; }

private:
    void draw(const DrawPicture& item);
    void draw(const DrawText& item);
    void draw(const DrawLine& item);
    // SDL's rect (top-left origin) for a DrawList rect.
    SDL_FRect toSdl(const Rect& rect) const;
    void setClip(const std::optional<Rect>& clip);
    void drawItems(std::span<const DrawItem> items);
    // Shows `under` from the kept picture, first painting what it lacks (all of it again, unless
    // the picture holds the start of `under`); false when the renderer cannot keep one.
    bool showKept(std::span<const DrawItem> under);

    SDL_Renderer* renderer_;
    PictureTextures pictures_;
    TextTextures texts_;
    std::vector<SDL_Vertex> vertices_;  // reused by every stroke and box
    SDL_Texture* kept_ = nullptr;       // the picture under the last stroke, as large as the target
    std::vector<DrawItem> keptItems_;   // what it shows
    float height_ = 0;
    bool clipped_ = false;
};

}  // namespace platform
