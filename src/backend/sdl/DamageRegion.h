// The pixels of a frame that must be painted again, as a few rectangles: each change adds the
// bounds it touches, clipped to the target; rectangles that touch or nearly touch merge, so a
// moving element is repainted as one box, and when the damage covers most of the target, or comes
// in too many pieces, the whole target is repainted at once.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace platform {

class DamageRegion {
public:
    // Merging two rectangles may cost this many pixels of needless painting.
    static constexpr int kMergeSlack = 64 * 64;
    static constexpr size_t kMaxRects = 8;

    DamageRegion(int width, int height) : width_(width), height_(height) {}

    void add(const SDL_Rect& rect);
    void addWhole();
    bool empty() const { return rects_.empty(); }
    bool whole() const;
    // Rectangles inside the target, none overlapping another by more than the merging allowed.
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    int width_, height_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace platform
