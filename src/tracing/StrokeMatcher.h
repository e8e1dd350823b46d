// SPDX-License-Identifier: GPL-3.0-or-later
// How a child's strokes are judged against the strokes a glyph is drawn with. Everything is
// measured in the template picture's own pixels, as fractions of its side, so the same thresholds
// hold for a template of any size on any screen. A stroke ticks when the line drawn for it begins
// near its start, follows it in its own direction, stays mostly within a band around it and runs
// along most of it. Strokes are ticked in order: a line that does not tick the next stroke (drawn
// out of order, backwards, beside the glyph, a scribble) is simply passed over.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pipit {

class StrokeMatcher {
public:
    using Polyline = std::vector<platform::Vec2>;

    // Fractions of the template picture's side. Fixed against traced, shifted, reversed and
    // scribbled strokes on the real glyphs (tests/tracing/StrokeMatcherTest.cpp). The band is about
    // the width of the pale glyph a child traces over, plus a finger's wobble: kind to a small
    // hand, yet a line shifted by twice the band (off the glyph altogether) never ticks.
    static constexpr float kBand = 0.09f;         // half-width of the band a line may wander in
    static constexpr float kStartRadius = 0.13f;  // a line must begin this near the stroke's start
    static constexpr float kCovered = 0.8f;       // share of the stroke's length the line must follow
    static constexpr float kInBand = 0.75f;       // share of the line's length that must lie in the band
    // Ink further than kAstray from every stroke counts against the star: it is withheld while more
    // than kMaxAstray of all the ink lies there, so a scribble over the screen earns nothing.
    static constexpr float kAstray = 2 * kBand;
    static constexpr float kMaxAstray = 0.5f;
    // Lines are followed in steps of at most this (a quarter of the band), however fast the finger.
    static constexpr float kStep = kBand / 4;

    struct Result {
        int32_t done = 0;   // strokes ticked, in order
        bool star = false;  // every stroke ticked, and not too much ink astray
    };

    // What was found for one line, kept so a line that has not changed since is not judged again
    // (while a finger draws, only the newest line grows).
    struct Memo {
        size_t points = 0;
        platform::Vec2 front, back;
        int32_t next = -1;  // the stroke it was judged against
        bool ticks = false;
        float ink = 0, astray = 0;
    };
    using Memory = std::vector<Memo>;

    // `side`: the template picture's side, in the units of the points. With `memory` (one per
    // glyph, cleared when the glyph changes), unchanged lines are not judged again.
    static Result judge(const std::vector<Polyline>& model, const std::vector<Polyline>& drawn, float side,
                        Memory* memory = nullptr);
    static bool ticks(const Polyline& stroke, const Polyline& line, float side);
    // How much of the line lies further than `distance` from every stroke.
    static float lengthBeyond(const std::vector<Polyline>& model, const Polyline& line, float distance);
    static float length(const Polyline& line);
};

}  // namespace pipit
