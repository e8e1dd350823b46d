// SPDX-License-Identifier: GPL-3.0-or-later
// Turned pictures for SDL's software renderer, which would otherwise build a turned copy of the
// picture on every draw (the cost of a swaying balloon, every frame). Each picture is turned once
// per size and angle, the angle rounded to kStepDegrees, and kept while it is drawn; the ones drawn
// least lately go once the copies pass kBudgetBytes. A copy is the picture's own pixels, alpha and
// all, turned about its centre on a transparent box of whole pixels, so drawing it is a plain copy
// that gives each pixel the same value whatever the clip.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace platform {

class RotatedPictures {
public:
    static constexpr float kStepDegrees = 0.75f;
    static constexpr size_t kBudgetBytes = 32u << 20;

    struct Turned {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the box holding the turned picture, centred on the picture's centre
    };

    explicit RotatedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RotatedPictures() { clear(); }
    RotatedPictures(const RotatedPictures&) = delete;
    RotatedPictures& operator=(const RotatedPictures&) = delete;

    // `texture` drawn w x h pixels and turned counter-clockwise by `degrees` (on a y-up screen),
    // made now if it is not kept; none when the renderer cannot make it. Leaves the renderer's
    // target as it found it, and its clip dropped.
    Turned get(SDL_Texture* texture, int w, int h, float degrees);
    // The angle a copy is made for, in steps of kStepDegrees.
    static int steps(float degrees);
    // The size of the box a picture drawn w x h pixels is turned onto, at an angle of `steps`.
    static SDL_Point box(int w, int h, int steps);
    // Forgets every copy (the pictures they were made from may be gone).
    void clear();
    // Forgets the copies of one picture's texture (it is gone).
    void forget(SDL_Texture* texture);
    size_t size() const { return turned_.size(); }
    size_t bytes() const { return bytes_; }

private:
    using Key = std::tuple<SDL_Texture*, int, int, int>;  // texture, w, h, angle in steps
    struct Entry {
        Turned turned;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    void trim();

    SDL_Renderer* renderer_;
    std::map<Key, Entry> turned_;
    size_t bytes_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace platform
