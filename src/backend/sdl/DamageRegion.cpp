/*
 * Keeps the list of rectangles to repaint small: each new one is clipped, merged with others where
 * that costs little, and the list gives way to the full target past half its area or kMaxRects.
 */
#include "backend/sdl/DamageRegion.h"

#include <algorithm>

namespace platform {

namespace {

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

bool DamageRegion::whole() const {
    return rects_.size() == 1 && rects_.front().x == 0 && rects_.front().y == 0 && rects_.front().w == width_ &&
           rects_.front().h == height_;
}

void DamageRegion::addWhole() { rects_.assign(1, SDL_Rect{0, 0, width_, height_}); }

void DamageRegion::add(const SDL_Rect& rect) {
    const SDL_Rect target{0, 0, width_, height_};
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &target, &r)) return;
    // Absorb every rectangle that is cheaper painted together with this one, until none is.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            const SDL_Rect u = unite(*it, r);
            // Two 10x10 boxes at x 0 and 50 unite to 60x10: 600 is within 200 + 4096, so they
            // merge. The grown box may now reach ones already passed, so the scan restarts.
            if (area(u) <= area(*it) + area(r) + kMergeSlack) {
                r = u;
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    long long total = 0;
    for (const auto& d : rects_) total += area(d);
    if (rects_.size() > kMaxRects || total * 2 > area(target)) addWhole();
}

}  // namespace platform
