#include "backend/sdl/StrokeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kFeather = 1.0f;       // pixels of fade outside the solid stroke
constexpr float kOverlap = 0.75f;      // pixels a segment's solid body reaches into the next
constexpr float kArcStep = 3.0f;       // pixels of a disc's edge per triangle
constexpr float kGentle = 0.5f;        // radians: a gentler turn is mitred, a sharper one rounded by a disc
constexpr float kBend = 0.12f;         // radians a stroke may turn at one point before its path is curved
constexpr int kMostPieces = 8;         // pieces a curved segment is cut into at most
constexpr float kCurvedReach = 4;      // stroke widths: a longer segment is meant as drawn, and stays straight
constexpr float kPi = std::numbers::pi_v<float>;

SDL_Color toSdl(Color c, float alphaScale = 1) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale)};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec2 unit(float angle) { return {std::cos(angle), std::sin(angle)}; }

class Emitter {
public:
    Emitter(float screenHeight, std::vector<SDL_Vertex>& out) : height_(screenHeight), out_(out) {}

    void triangle(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc) {
        out_.push_back(vertex(a, ca));
        out_.push_back(vertex(b, cb));
        out_.push_back(vertex(c, cc));
    }
    // Two triangles over the quad a-b-c-d (in order around it).
    void quad(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc, Vec2 d, SDL_Color cd) {
        triangle(a, ca, b, cb, c, cc);
        triangle(a, ca, c, cc, d, cd);
    }

    // A disc, solid to `radius` and fading out over the feather. Its edges touch the circle from
    // outside, so no chord cuts into it.
    void disc(Vec2 centre, float radius, Color color) {
        const SDL_Color solid = toSdl(color), clear = toSdl(color, 0);
        const int steps = std::clamp(static_cast<int>(std::ceil(2 * kPi * radius / kArcStep)), 8, 96);
        const float step = 2 * kPi / static_cast<float>(steps);
        const float reach = 1 / std::cos(step / 2);
        const float inner = radius * reach, outer = (radius + kFeather) * reach;
        for (int i = 0; i < steps; ++i) {
            const Vec2 d0 = unit(step * static_cast<float>(i)), d1 = unit(step * static_cast<float>(i + 1));
            const Vec2 in0 = centre + d0 * inner, in1 = centre + d1 * inner;
            triangle(centre, solid, in0, solid, in1, solid);
            quad(in0, solid, centre + d0 * outer, clear, centre + d1 * outer, clear, in1, solid);
        }
    }

    // Where a segment's edges meet its end: the solid edge and the faded one on each side.
    struct End {
        Vec2 left, right, leftOuter, rightOuter;
        Color color;
    };
    static End across(Vec2 p, Vec2 side, float radius, float outer, Color color) {
        return {p + side * radius, p - side * radius, p + side * outer, p - side * outer, color};
    }

    // The body of a segment from one end to the other: solid across, fading out along both sides.
    // The solid part reaches a little past both ends: SDL's software rasteriser can leave a column
    // of pixels unfilled along an edge two triangles share, which would show as a seam.
    void segment(const End& a, const End& b) {
        const SDL_Color sa = toSdl(a.color), sb = toSdl(b.color), za = toSdl(a.color, 0), zb = toSdl(b.color, 0);
        const Vec2 run = (b.left + b.right) * 0.5f - (a.left + a.right) * 0.5f;
        const float length = run.length();
        const Vec2 past = length > 0 ? run * (kOverlap / length) : Vec2{};
        quad(a.left - past, sa, b.left + past, sb, b.right + past, sb, a.right - past, sa);
        quad(a.left, sa, a.leftOuter, za, b.leftOuter, zb, b.left, sb);
        quad(a.right, sa, b.right, sb, b.rightOuter, zb, a.rightOuter, za);
    }

private:
    SDL_Vertex vertex(Vec2 p, SDL_Color c) const { return {{p.x, height_ - p.y}, c, {0, 0}}; }
    float height_;
    std::vector<SDL_Vertex>& out_;
};

// How far the direction turns from a to b, in radians (0 to pi).
float turnBetween(Vec2 a, Vec2 b) { return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)); }

// The point at t (0..1) between p1 and p2 of the centripetal Catmull-Rom curve through p0..p3,
// which keeps to the points without loops or overshoots where they are unevenly spaced.
Vec2 curvePoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt((b - a).length()), 1e-3f); };
    const float t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    const float u = t1 + (t2 - t1) * t;
    auto lerp = [](Vec2 a, Vec2 b, float ta, float tb, float x) { return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta)); };
    const Vec2 a1 = lerp(p0, p1, 0, t1, u), a2 = lerp(p1, p2, t1, t2, u), a3 = lerp(p2, p3, t2, t3, u);
    const Vec2 b1 = lerp(a1, a2, 0, t2, u), b2 = lerp(a2, a3, t1, t3, u);
    return lerp(b1, b2, t1, t2, u);
}

// The points with a curve through them wherever the path bends sharply at a point, so a fast
// finger's sparse points still give a round stroke; straight and gently bending runs are kept, and
// so is a segment longer than a few stroke widths.
std::vector<Vec2> curved(const std::vector<Vec2>& points, float width) {
    if (points.size() < 3) return points;
    const size_t n = points.size();
    auto at = [&](ptrdiff_t i) {  // beyond the ends, the first and last segments go on straight
        if (i < 0) return points[0] * 2 - points[1];
        if (i >= static_cast<ptrdiff_t>(n)) return points[n - 1] * 2 - points[n - 2];
        return points[static_cast<size_t>(i)];
    };
    auto bend = [&](ptrdiff_t i) { return turnBetween(at(i) - at(i - 1), at(i + 1) - at(i)); };
    std::vector<Vec2> out{points[0]};
    for (ptrdiff_t i = 0; i + 1 < static_cast<ptrdiff_t>(n); ++i) {
        const float most = std::max(i > 0 ? bend(i) : 0.0f, i + 2 < static_cast<ptrdiff_t>(n) ? bend(i + 1) : 0.0f);
        const bool shortSegment = (at(i + 1) - at(i)).length() <= kCurvedReach * width;
        const int pieces = shortSegment ? std::clamp(static_cast<int>(std::ceil(most / kBend)), 1, kMostPieces) : 1;
        for (int k = 1; k < pieces; ++k)
            out.push_back(curvePoint(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / static_cast<float>(pieces)));
        out.push_back(at(i + 1));
    }
    return out;
}

}  // namespace

void StrokeMesh::build(const DrawLine& line, float screenHeight, std::vector<SDL_Vertex>& out) {
    if (line.points.empty() || line.width <= 0) return;
    const float radius = line.width / 2, outer = radius + kFeather;
    // A point that repeats the one before adds nothing and has no direction.
    auto distinct = [](const std::vector<Vec2>& from) {
        std::vector<Vec2> kept;
        kept.reserve(from.size());
        for (const Vec2& p : from)
            if (kept.empty() || !(p == kept.back())) kept.push_back(p);
        return kept;
    };
    const std::vector<Vec2> points = distinct(curved(distinct(line.points), line.width));
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + (points[i] - points[i - 1]).length();
    const float total = along.back();
    auto colorAt = [&](size_t i) { return mix(line.startColor, line.endColor, total > 0 ? along[i] / total : 0); };

    Emitter emit(screenHeight, out);
    const size_t last = points.size() - 1;
    // Each segment's left side, and its length.
    std::vector<Vec2> sides(last);
    std::vector<float> lengths(last);
    for (size_t i = 0; i < last; ++i) {
        const Vec2 d = points[i + 1] - points[i];
        lengths[i] = d.length();
        sides[i] = {-d.y / lengths[i], d.x / lengths[i]};
    }
    // At a gentle turn both segments share one mitred end, so the stroke runs on without a seam; a
    // sharp turn, and each end of the stroke, is rounded by a disc over the segments' own ends.
    std::vector<bool> rounded(points.size(), true);
    for (size_t i = 1; i < last; ++i) {
        const float turn = turnBetween(sides[i - 1], sides[i]);
        const float inset = radius * std::tan(turn / 2);  // how far the inner mitre reaches along each segment
        rounded[i] = turn >= kGentle || inset * 2 > std::min(lengths[i - 1], lengths[i]);
    }
    auto endAt = [&](size_t point, size_t segment) {
        if (rounded[point]) return Emitter::across(points[point], sides[segment], radius, outer, colorAt(point));
        const Vec2 sum = sides[point - 1] + sides[point];
        const Vec2 mitre = sum * (1 / sum.length());
        const float stretch = 1 / (mitre.x * sides[point].x + mitre.y * sides[point].y);
        return Emitter::across(points[point], mitre, radius * stretch, outer * stretch, colorAt(point));
    };
    for (size_t i = 0; i < last; ++i) emit.segment(endAt(i, i), endAt(i + 1, i));
    for (size_t i = 0; i <= last; ++i)
        if (rounded[i]) emit.disc(points[i], radius, colorAt(i));
}

}  // namespace platform
