// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a frame's DrawList into pixels on an SDL renderer (a window's or a software target's):
// pictures with tint, rotation and preserved aspect, plain boxes, text labels, thick strokes, each
// cut to its clip (a scroll view's viewport) when it has one.
//
// A frame is painted over the last one: the lists are compared item by item, and only the
// rectangles an item left or took (its old and new bounds) are painted again, cleared and drawn
// with every item that reaches into them, in order. The result is the same, pixel for pixel, as
// painting the whole frame, because every drawing operation gives each pixel a value that does not
// depend on the clip: on SDL's software renderer, which samples a clipped scaled copy differently,
// a picture drawn at another size than its texture is first scaled to that exact size (kept while
// the frame shows it), and a turned one turned once onto a box of whole pixels (kept while drawn,
// see RotatedPictures.h), and then copied pixel for pixel.
//
// On the software renderer each picture is placed in whole pixels before it is drawn, so items are
// compared by where they land: a picture drifting by a fraction of a pixel stays unpainted until it
// reaches the next one, and its bounds are exactly the pixels its copy covers. A box that is not
// turned is filled as a rectangle, and a rectangle being repainted starts from the last opaque box
// that fills it (a backdrop), as nothing under that box can show.
//
// A frame that ends in a stroke keeps what lies under that stroke as a picture of its own: while a
// finger draws, only that stroke changes, so the rectangles it touches are copied from the picture
// and the one stroke drawn over them, however many strokes the page holds. A new stroke adds the
// one before it to the picture; any other change is repainted into the picture as into the frame.
//
// The DrawList's origin is bottom-left; SDL's is top-left, so every y is flipped here.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "backend/sdl/DamageRegion.h"
#include "backend/sdl/PictureTextures.h"
#include "backend/sdl/RotatedPictures.h"
#include "backend/sdl/TextTextures.h"
#include "platform/core/DrawList.h"

namespace platform {

class DecodePool;
class Engine;

class SdlPainter {
public:
    // `targetFormat`: the pixel format of the renderer's own target (the surface or the window it
    // draws on), which the picture kept under a stroke takes, so that drawing into it blends alike.
    SdlPainter(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log, DecodePool& pool, Uint32 targetFormat);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Gets the pictures the live objects can show ready, at the size the scene shows them, frees
    // the rest, and lets the previous scene's labels go; call after a scene has been created and
    // when the screen grows. The pictures of the scene's first frame are ready when it returns;
    // the others (a deck's later cards) are decoded meanwhile and taken up by later frames.
    void prepareScene(const Engine& engine);

    // Draws the list over what the target shows from the last call, repainting only what changed;
    // `whole` repaints everything (a new scene, a new size, a target that lost its pixels). The
    // target is width x height pixels. Returns the rectangles painted (origin top-left); none when
    // the frame is the one the target shows.
    std::vector<SDL_Rect> paint(const DrawList& list, int width, int height, bool whole);

    // The renderer lost what its textures held: its targets' pixels (`device` false:
    // SDL_RENDER_TARGETS_RESET) or every texture (SDL_RENDER_DEVICE_RESET). The copies made on
    // targets go; after a device reset the pictures and labels go too, and the pictures are made
    // again for the engine's scene. The next paint is whole.
    void rendererReset(const Engine& engine, bool device);

    const PictureTextures& pictures() const { return pictures_; }
    // Pictures of the scene are still being decoded: frames should keep coming to take them up.
    bool decoding() const { return pictures_.pending() > 0; }
    const TextTextures& texts() const { return texts_; }
    // Pictures kept scaled to the size the frame shows them (software renderer only).
    size_t scaledCount() const { return scaled_.size(); }
    // Pictures kept turned (software renderer only).
    const RotatedPictures& rotated() const { return rotated_; }

private:
    using ScaledKey = std::tuple<SDL_Texture*, int, int>;
    // Where a picture (or a box filled as a rectangle) lands on the software renderer's target, in
    // whole pixels: two alike paint the same pixels, so a picture whose place moved by less than a
    // pixel, or turned by less than a step, needs no repaint.
    struct Placed {
        SDL_Texture* texture = nullptr;  // the picture's own; null for a filled box
        int w = 0, h = 0;                // the picture's drawn size before turning
        bool resized = false;            // drawn at another size than its texture's
        int steps = 0;                   // turned by this many of RotatedPictures' steps
        SDL_Rect at{};                   // the pixels its copy (or the box) covers
        std::array<Uint8, 4> tint{};
        std::optional<SDL_Rect> clip;    // the item's clip in whole pixels
        bool operator==(const Placed& other) const;
    };
    // What a target shows: the items, where each one landed (software renderer) and its bounds.
    struct Layer {
        std::vector<DrawItem> items;
        std::vector<std::optional<Placed>> placed;
        std::vector<SDL_Rect> bounds;
        bool painted = false;
        uint64_t generation = 0;  // the pictures' generation the items were placed with
    };

    // Where the item lands on the software renderer's target; none for an item that cannot show,
    // or one drawn otherwise (text, strokes, turned or see-through boxes, any item on a GPU).
    std::optional<Placed> place(const DrawItem& item);
    // The pixels an item may touch within the target: exactly those it was placed on, else its
    // bounds with a margin for smoothing and rounding; empty when it draws nothing.
    SDL_Rect bounds(const DrawItem& item, const std::optional<Placed>& placed);
    void draw(const DrawItem& item, const std::optional<Placed>& placed);
    void draw(const DrawPicture& item, const std::optional<Placed>& placed);
    // The corners of a box with no picture, turned, in SDL's orientation.
    std::array<SDL_Vertex, 4> boxCorners(const DrawPicture& item, SDL_Color colour) const;
    // The pixels an opaque box that is not turned fills, when it is filled as a rectangle (on the
    // software renderer, the same pixels its two triangles would cover); none for any other item.
    std::optional<SDL_Rect> filledBox(const DrawPicture& item) const;
    // The item, placed so, paints every pixel of `rect` over with its own colour.
    static bool covers(const std::optional<Placed>& placed, const SDL_Rect& rect);
    void draw(const DrawText& item);
    void draw(const DrawLine& item);
    SDL_FRect labelRect(const DrawText& item, const TextTextures::Rendered& label) const;
    // The texture scaled to w x h, made once and kept while a picture shown is placed on it.
    SDL_Texture* scaled(SDL_Texture* texture, int w, int h);
    void dropScaled();
    // The rectangles a target showing `layer` must paint to show `now` (all of it when `whole`);
    // the layer takes `now` as what it shows.
    DamageRegion damage(Layer& layer, std::span<const DrawItem> now, bool whole);
    // Clears each rectangle and draws in it every item of the layer that reaches into it.
    void repaint(const Layer& layer, const std::vector<SDL_Rect>& rects);
    // Brings the kept picture to show `under`, painting only what it lacks; false when the
    // renderer cannot keep one.
    bool keep(std::span<const DrawItem> under, bool whole);
    void dropKept();
    // SDL's rect (top-left origin) for a DrawList rect.
    SDL_FRect toSdl(const Rect& rect) const;
    // Sets the clip to the item's own clip within the rectangle being painted; false when nothing
    // of the item can show there.
    bool setClip(const std::optional<Rect>& clip);

    SDL_Renderer* renderer_;
    bool exactScaling_;  // SDL's software renderer: scaled copies go through scaled()
    PictureTextures pictures_;
    RotatedPictures rotated_;  // software renderer only
    TextTextures texts_;
    std::vector<SDL_Vertex> vertices_;  // reused by every stroke and box
    float height_ = 0;
    int width_ = 0;
    SDL_Rect painting_{};             // the rectangle being painted
    std::optional<SDL_Rect> clip_;    // the clip last set, if still in force
    Layer shown_;                     // what the target shows
    Layer kept_;                      // what the picture under the last stroke shows
    SDL_Texture* keptPicture_ = nullptr;
    Uint32 targetFormat_;
    std::map<ScaledKey, SDL_Texture*> scaled_;
    uint64_t scaledFor_ = 0;  // the pictures' generation the scaled copies were made from
};

}  // namespace platform
