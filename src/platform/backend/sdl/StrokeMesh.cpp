/*
 * Builds a stroke as a plain list of coloured triangles, three vertices each with no indices.
 * build measures the line to find the colour at each point, then has segment and disc push shapes
 * through one Emitter, which flips y and appends to the caller's vector. Shapes are worked out in
 * the y-up space of the line and become SDL coordinates only in the Emitter.
 */
#include "platform/backend/sdl/StrokeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kFeather = 1.0f;  // pixels of fade outside the solid stroke

// An alphaScale of 0 gives the same colour fully transparent, so a fade loses opacity without
// shifting towards black.
SDL_Color toSdl(Color c, float alphaScale = 1) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale)};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Holds a reference to the output vector, which must outlive it.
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
        // Split along the diagonal a-c, so corners given out of order would make the two triangles
        // overlap and leave a gap.
        triangle(a, ca, b, cb, c, cc);
        triangle(a, ca, c, cc, d, cd);
    }

private:
    SDL_Vertex vertex(Vec2 p, SDL_Color c) const { return {{p.x, height_ - p.y}, c, {0, 0}}; }
    float height_;
    std::vector<SDL_Vertex>& out_;
};

void disc(Emitter& emit, Vec2 centre, float radius, Color color) {
    const SDL_Color solid = toSdl(color), clear = toSdl(color, 0);
    // Larger discs get more sides, within limits: radius 2 gives 3, raised to 8; radius 10 gives
    // 15; radius 40 gives 60, cut to 48.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 8, 48);
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const Vec2 in0 = centre + d0 * radius, in1 = centre + d1 * radius;
        // Each slice is a solid triangle out to the radius plus a ring piece that fades to clear
        // one feather further out.
        emit.triangle(centre, solid, in0, solid, in1, solid);
        emit.quad(in0, solid, centre + d0 * (radius + kFeather), clear, centre + d1 * (radius + kFeather), clear, in1,
                  solid);
    }
}

void segment(Emitter& emit, Vec2 p0, Color c0, Vec2 p1, Color c1, float radius) {
    const Vec2 d = p1 - p0;
    const float length = d.length();
    // Repeated points have no direction and would divide by zero; the disc at the point still
    // covers them.
    if (length <= 0) return;
    // The unit normal to the left of the direction of travel. From (0,0) to (10,0) it is (0,1), so
    // with radius 3 the solid band spans y -3 to 3 and the fades run on to 4 and -4.
    const Vec2 n{-d.y / length, d.x / length};
    const SDL_Color s0 = toSdl(c0), s1 = toSdl(c1), z0 = toSdl(c0, 0), z1 = toSdl(c1, 0);
    emit.quad(p0 + n * radius, s0, p1 + n * radius, s1, p1 - n * radius, s1, p0 - n * radius, s0);
    const float outer = radius + kFeather;
    emit.quad(p0 + n * radius, s0, p0 + n * outer, z0, p1 + n * outer, z1, p1 + n * radius, s1);
    emit.quad(p0 - n * radius, s0, p1 - n * radius, s1, p1 - n * outer, z1, p0 - n * outer, z0);
}

}  // namespace

void StrokeMesh::build(const DrawLine& line, float screenHeight, std::vector<SDL_Vertex>& out) {
    // Also protects along.back() below, which needs at least one point.
    if (line.points.empty() || line.width <= 0) return;
    const float radius = line.width / 2;
    // Distance travelled up to each point, so colour follows length and not point count: steps of
    // 30 and 10 give 0, 30, 40 and blends of 0, 0.75 and 1. A total of 0 uses the start colour
    // throughout.
    std::vector<float> along(line.points.size(), 0);
    for (size_t i = 1; i < line.points.size(); ++i)
        along[i] = along[i - 1] + (line.points[i] - line.points[i - 1]).length();
    const float total = along.back();
    auto colorAt = [&](size_t i) { return mix(line.startColor, line.endColor, total > 0 ? along[i] / total : 0); };

    Emitter emit(screenHeight, out);
    for (size_t i = 0; i + 1 < line.points.size(); ++i)
        segment(emit, line.points[i], colorAt(i), line.points[i + 1], colorAt(i + 1), radius);
    // Discs come after the segments and cover the faded edges where two of them meet. A line of
    // one point has no segment and ends up as a single dot.
    for (size_t i = 0; i < line.points.size(); ++i) disc(emit, line.points[i], radius, colorAt(i));
}

}  // namespace platform
