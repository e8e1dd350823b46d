// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (whole()) return;
    absorb(r);
    // Too many pieces: the two that waste the fewest pixels painted as one become one, until few
    // enough are left. Twelve small moving things still repaint about their own area.
    while (rects_.size() > kMaxRects) {
        size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        for (size_t a = 0; a < rects_.size(); ++a)
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                const long long cost = area(unite(rects_[a], rects_[b])) - area(rects_[a]) - area(rects_[b]);
                if (bestCost < 0 || cost < bestCost) bestA = a, bestB = b, bestCost = cost;
            }
        const SDL_Rect u = unite(rects_[bestA], rects_[bestB]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
        absorb(u);
    }
    long long total = 0;
    for (const auto& d : rects_) total += area(d);
    if (total * 2 > area(target)) addWhole();
}

void DamageRegion::absorb(SDL_Rect r) {
    // Absorb every rectangle that is cheaper painted together with this one, until none is.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            const SDL_Rect u = unite(*it, r);
            if (area(u) <= area(*it) + area(r) + kMergeSlack) {
                r = u;
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
}

}  // namespace platform
