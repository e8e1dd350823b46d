// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's mouse and finger events turned into the engine's per-frame pointer and touches, the way
// the headless harness feeds them: the primary pointer is mouse button 1 or the first finger down,
// in screen pixels with the origin bottom-left. A press and a release that fall within one frame
// are both seen, one frame each, so a quick tap is never lost. The wheel's turns between two
// frames are added up and fed with the next frame, where the pointer is then.
#pragma once

#include <SDL2/SDL.h>

#include <deque>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

class SdlPointerInput {
public:
    // The window in points and the screen in pixels (they differ on high-density displays).
    void setSpace(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // Takes a mouse or finger event; returns false for any other event.
    bool handle(const SDL_Event& event);
    // Feeds one frame: the pointer, and the real touches while fingers are in use.
    void feed(Input& input);
    // Lets go of everything (the window lost focus or was hidden mid-press).
    void reset();
    // Nothing held, touching or still to be fed: frames to come see no pointer at all.
    bool quiet() const { return !held_ && !touching_ && edges_.empty() && wheel_ == Vec2{}; }

private:
    struct Edge {
        bool held;
        Vec2 position;
    };
    struct Finger {
        SDL_FingerID id;
        int touchId;
        Vec2 position;
        TouchPhase phase;
        bool lifted = false;
    };

    Vec2 fromWindow(int x, int y) const;
    Vec2 fromFinger(float x, float y) const;
    void setHeld(bool held, Vec2 position);
    Finger* finger(SDL_FingerID id);  // a finger still down
    const Finger* primary() const;    // the first finger still down
    int freeTouchId() const;

    float scaleX_ = 1, scaleY_ = 1;
    float screenWidth_ = 0, screenHeight_ = 0;
    bool held_ = false;
    Vec2 position_;
    std::deque<Edge> edges_;       // presses and releases not yet fed, oldest first
    Vec2 wheel_;                   // steps turned since the last frame
    std::vector<Finger> fingers_;  // in the order they went down
    bool touching_ = false;        // fingers are down or still to be reported as ended
};

}  // namespace platform
