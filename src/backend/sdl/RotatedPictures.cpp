// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/RotatedPictures.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace platform {

// Rounds to the nearest step, so 10 degrees gives 13 and is drawn at 9.75. Whole turns are not
// folded: 360 gives 480, a different key from 0.
int RotatedPictures::steps(float degrees) { return static_cast<int>(std::lround(degrees / kStepDegrees)); }

SDL_Point RotatedPictures::box(int w, int h, int steps) {
    const float a = static_cast<float>(steps) * kStepDegrees * std::numbers::pi_v<float> / 180;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // A pixel of room on each side for the smoothed edge; the same parity as the picture, so that
    // the box's centre falls where the picture's does.
    auto side = [](float extent, int own) {
        // A 100 x 50 picture at 60 steps (45 degrees) spans about 106.07 both ways: 107 plus 2 is
        // 109, made 110 to be even like 100 and 50.
        int n = static_cast<int>(std::ceil(extent)) + 2;
        if ((n - own) % 2 != 0) ++n;
        return n;
    };
    return {side(c * static_cast<float>(w) + s * static_cast<float>(h), w),
            side(s * static_cast<float>(w) + c * static_cast<float>(h), h)};
}

RotatedPictures::Turned RotatedPictures::get(SDL_Texture* texture, int w, int h, float degrees) {
    const int steps = RotatedPictures::steps(degrees);
    const Key key{texture, w, h, steps};
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.turned;
    }
    // Taken from the rounded steps, not from `degrees`, so every angle sharing the key gets the
    // same copy.
    const float angle = static_cast<float>(steps) * kStepDegrees;
    const SDL_Point size = box(w, h, steps);
    const int bw = size.x, bh = size.y;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, bw, bh);
    // Nothing has been stored and the renderer's target is still the caller's, so a later call
    // simply tries again.
    if (!out) return {};
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Unblended, so the alpha is copied as it is; the tint is reset because an earlier draw may
    // have left one, which would be baked into the copy.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Equal parity makes these offsets whole: 100 x 50 in a 110 x 110 box lies at 5, 30.
    const SDL_FRect at{static_cast<float>(bw - w) / 2, static_cast<float>(bh - h) / 2, static_cast<float>(w),
                       static_cast<float>(h)};
    // SDL turns clockwise on a y-down target.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &at, -angle, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4;
    // The lookup above missed, so this replaces no entry whose texture would leak.
    turned_[key] = {{out, bw, bh}, bytes, ++uses_};
    bytes_ += bytes;
    trim();
    return {out, bw, bh};
}

void RotatedPictures::trim() {
    // The newest copy stays whatever its size: it is about to be drawn.
    while (bytes_ > kBudgetBytes && turned_.size() > 1) {
        // The smallest stamp is the least lately used; `get` has just given the newest copy the
        // largest one, so it is never picked while another remains.
        auto oldest = turned_.begin();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        // A texture handed out by an earlier `get` ends here, so callers must not hold one across
        // a later call.
        SDL_DestroyTexture(oldest->second.turned.texture);
        bytes_ -= oldest->second.bytes;
        turned_.erase(oldest);
    }
}

void RotatedPictures::clear() {
    // The destructor comes through here too, so the renderer must outlive this object.
    for (auto& [key, entry] : turned_) SDL_DestroyTexture(entry.turned.texture);
    turned_.clear();
    bytes_ = 0;
}

void RotatedPictures::forget(SDL_Texture* texture) {
    // The key's texture comes first: its copies lie together.
    for (auto it = turned_.lower_bound({texture, INT_MIN, INT_MIN, INT_MIN}); it != turned_.end() && std::get<0>(it->first) == texture;) {
        SDL_DestroyTexture(it->second.turned.texture);
        bytes_ -= it->second.bytes;
        it = turned_.erase(it);
    }
}

}  // namespace platform
