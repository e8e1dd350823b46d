// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/StrokeMatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pipit {

namespace {

using platform::Vec2;
using Polyline = StrokeMatcher::Polyline;

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// The nearest point to `p` on the stroke, looked for only between arc lengths `from` and `to`:
// its distance and its arc length along the stroke.
struct Nearest {
    float distance = std::numeric_limits<float>::infinity();
    float arc = 0;
};

Nearest nearest(const Polyline& stroke, Vec2 p, float from, float to) {
    Nearest best;
    if (stroke.size() == 1) return {distance(stroke[0], p), 0};
    float arc = 0;
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const Vec2 a = stroke[i], b = stroke[i + 1];
        const float len = distance(a, b);
        const float segStart = arc;
        arc += len;
        if (arc < from || segStart > to) continue;
        float t = 0;
        if (len > 0) {
            const Vec2 ab = b - a, ap = p - a;
            t = std::clamp((ab.x * ap.x + ab.y * ap.y) / (len * len), 0.0f, 1.0f);
            // Stay within the window along this segment.
            t = std::clamp(t, std::max(0.0f, (from - segStart) / len), std::min(1.0f, (to - segStart) / len));
        }
        const Vec2 q = a + (b - a) * t;
        const float d = distance(q, p);
        if (d < best.distance) best = {d, segStart + t * len};
    }
    return best;
}

float distanceTo(const Polyline& stroke, Vec2 p) {
    return nearest(stroke, p, 0, std::numeric_limits<float>::infinity()).distance;
}

// The line as points at most `step` apart, so a fast finger's long segments are followed too.
Polyline resampled(const Polyline& line, float step) {
    Polyline out;
    if (line.empty()) return out;
    out.push_back(line[0]);
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 a = line[i - 1], b = line[i];
        const int pieces = std::max(1, static_cast<int>(std::ceil(distance(a, b) / step)));
        for (int k = 1; k <= pieces; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces)));
    }
    return out;
}

// The share of the line (by length; by points for a tap) lying within `band` of the stroke.
float shareWithin(const Polyline& stroke, const Polyline& line, float band) {
    float inside = 0, total = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const float len = distance(line[i], line[i + 1]);
        total += len;
        if (distanceTo(stroke, (line[i] + line[i + 1]) * 0.5f) <= band) inside += len;
    }
    if (total > 0) return inside / total;
    const auto near = std::count_if(line.begin(), line.end(), [&](Vec2 p) { return distanceTo(stroke, p) <= band; });
    return line.empty() ? 0 : static_cast<float>(near) / static_cast<float>(line.size());
}

}  // namespace

float StrokeMatcher::length(const Polyline& line) {
    float total = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) total += distance(line[i], line[i + 1]);
    return total;
}

bool StrokeMatcher::ticks(const Polyline& stroke, const Polyline& line, float side) {
    if (stroke.empty() || line.empty()) return false;
    const float band = kBand * side;
    if (distance(line.front(), stroke.front()) > kStartRadius * side) return false;
    // A short stroke lies wholly within the start circle: begun at its far end, it is run backwards.
    if (distance(stroke.front(), stroke.back()) > band &&
        distance(line.front(), stroke.back()) < distance(line.front(), stroke.front()))
        return false;
    const Polyline points = resampled(line, kStep * side);
    if (shareWithin(stroke, points, band) < kInBand) return false;
    const float total = length(stroke);
    if (total <= band) return true;  // a dot (the dot of an i): begun on it and kept near it
    // Follow the line along the stroke: each point may move the progress on, never back, and
    // only by what lies a little ahead, so a line run backwards makes no progress.
    const float ahead = 2.5f * band;
    float progress = 0;
    for (Vec2 p : points) {
        const Nearest n = nearest(stroke, p, progress, progress + ahead);
        if (n.distance <= band) progress = std::max(progress, n.arc);
    }
    return progress >= kCovered * total;
}

float StrokeMatcher::lengthBeyond(const std::vector<Polyline>& model, const Polyline& drawn, float far) {
    float beyond = 0;
    const Polyline line = resampled(drawn, far / 4);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 mid = (line[i] + line[i + 1]) * 0.5f;
        if (std::all_of(model.begin(), model.end(), [&](const Polyline& s) { return distanceTo(s, mid) > far; }))
            beyond += distance(line[i], line[i + 1]);
    }
    return beyond;
}

StrokeMatcher::Result StrokeMatcher::judge(const std::vector<Polyline>& model, const std::vector<Polyline>& drawn,
                                           float side, Memory* memory) {
    Result result;
    float ink = 0, astray = 0;
    if (memory) memory->resize(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Polyline& line = drawn[i];
        const int32_t next = static_cast<size_t>(result.done) < model.size() ? result.done : -1;
        Memo fresh;
        Memo& memo = memory ? (*memory)[i] : fresh;
        const bool same = !line.empty() && memo.points == line.size() && memo.front == line.front() &&
                          memo.back == line.back() && memo.next == next;
        if (!same) {
            memo = {line.size(), line.empty() ? platform::Vec2{} : line.front(), line.empty() ? platform::Vec2{} : line.back(),
                    next, next >= 0 && ticks(model[static_cast<size_t>(next)], line, side), length(line),
                    lengthBeyond(model, line, kAstray * side)};
        }
        if (memo.ticks) ++result.done;
        ink += memo.ink;
        astray += memo.astray;
    }
    result.star = !model.empty() && static_cast<size_t>(result.done) == model.size() && astray <= kMaxAstray * ink;
    return result;
}

}  // namespace pipit
