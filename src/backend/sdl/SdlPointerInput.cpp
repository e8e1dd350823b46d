// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/SdlPointerInput.h"

#include <algorithm>

namespace platform {

// Mouse and finger events change a small state as they arrive, and feed() hands that state to the
// engine once per frame. handle() turns positions into screen pixels with the sizes stored here,
// so the space must be set before events come and again whenever the window changes size. Presses
// and releases pass through setHeld() into a queue that feed() empties one edge at a time, while
// each finger carries a phase that feed() moves on after reporting it. A window side of zero or
// less gives a scale of 1, which avoids dividing by zero.
void SdlPointerInput::setSpace(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    scaleX_ = windowWidth > 0 ? static_cast<float>(screenWidth) / static_cast<float>(windowWidth) : 1;
    scaleY_ = windowHeight > 0 ? static_cast<float>(screenHeight) / static_cast<float>(windowHeight) : 1;
    screenWidth_ = static_cast<float>(screenWidth);
    screenHeight_ = static_cast<float>(screenHeight);
}

// With a window 600 points high on a screen of 1200 pixels, the scale is 2 and y = 50 becomes 1200
// - 100 = 1100.
Vec2 SdlPointerInput::fromWindow(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, screenHeight_ - static_cast<float>(y) * scaleY_};
}

// SDL gives finger positions as fractions of the window from the top left, so the window's scale
// plays no part.
Vec2 SdlPointerInput::fromFinger(float x, float y) const { return {x * screenWidth_, (1 - y) * screenHeight_}; }

void SdlPointerInput::setHeld(bool held, Vec2 position) {
    position_ = position;
    // Only a change is queued, so queued edges alternate between press and release; the position
    // is taken either way.
    if (held == held_) return;
    held_ = held;
    edges_.push_back({held, position});
}

// Lifted fingers are passed over, as SDL may give their id to a new finger before their end is
// fed.
SdlPointerInput::Finger* SdlPointerInput::finger(SDL_FingerID id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return !f.lifted && f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

const SdlPointerInput::Finger* SdlPointerInput::primary() const {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.lifted; });
    return it == fingers_.end() ? nullptr : &*it;
}

// Lifted fingers still hold their number until dropped: with 0 and 2 in the list, the next finger
// gets 1.
int SdlPointerInput::freeTouchId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touchId == id; }))
            return id;
}

bool SdlPointerInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports fingers as a mouse; the finger events already count them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            setHeld(event.type == SDL_MOUSEBUTTONDOWN, fromWindow(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && fingers_.empty())
                position_ = fromWindow(event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            // A "natural scrolling" touchpad reports its turns flipped; undone, a turn away from the
            // user is positive y as the engine takes it.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel_ = wheel_ + Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip;
            return true;
        }
        case SDL_FINGERDOWN: {
            touching_ = true;
            const Vec2 p = fromFinger(event.tfinger.x, event.tfinger.y);
            // Asked before the finger is added, or it would find itself.
            const bool first = !primary();
            fingers_.push_back({event.tfinger.fingerId, freeTouchId(), p, TouchPhase::Began});
            if (first) setHeld(true, p);
            return true;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = finger(event.tfinger.fingerId)) {
                f->position = fromFinger(event.tfinger.x, event.tfinger.y);
                // Began stays until fed, so a move within the same frame cannot hide the touch's
                // start.
                if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
                if (f == primary()) position_ = f->position;
            }
            return true;
        case SDL_FINGERUP:
            if (Finger* f = finger(event.tfinger.fingerId)) {
                f->position = fromFinger(event.tfinger.x, event.tfinger.y);
                // A finger lifted in the frame it went down is seen beginning now and ending next frame.
                if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Ended;
                // Set before primary() is asked, so the pointer passes to the next finger down and
                // is released only with the last.
                f->lifted = true;
                if (const Finger* next = primary()) position_ = next->position;
                else setHeld(false, f->position);
            }
            return true;
        default:
            return false;
    }
}

void SdlPointerInput::feed(Input& input) {
    if (!edges_.empty()) {
        const Edge edge = edges_.front();
        edges_.pop_front();
        input.feedPointer(edge.held, edge.position);
    } else {
        input.feedPointer(held_, position_);
    }
    input.feedWheel(wheel_);
    wheel_ = {};
    if (!touching_) return;

    std::vector<Touch> touches;
    for (const Finger& f : fingers_) touches.push_back({f.touchId, f.phase, f.position});
    input.feedTouches(std::move(touches));
    // Next frame: fingers that ended are gone, the others have not moved until an event says so.
    std::vector<Finger> next;
    for (Finger f : fingers_) {
        if (f.phase == TouchPhase::Ended) continue;
        f.phase = f.lifted ? TouchPhase::Ended : TouchPhase::Stationary;
        next.push_back(f);
    }
    fingers_ = std::move(next);
    touching_ = !fingers_.empty();
}

void SdlPointerInput::reset() {
    fingers_.clear();
    wheel_ = {};
    edges_.clear();
    touching_ = false;
    // Queued after the edges are cleared, or this release would be lost with them.
    if (held_) setHeld(false, position_);
}

}  // namespace platform
