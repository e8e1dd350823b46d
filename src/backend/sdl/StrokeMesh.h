// Thick strokes as triangles for SDL_RenderGeometry: a quad per segment, edged by a one-pixel fade
// so edges look smooth. Where the points bend sharply the path between them is curved (a
// centripetal Catmull-Rom curve through them), so sparse points from a fast finger stay round. Where the stroke turns gently the two segments share a mitred end, so it
// runs on without a seam; its two ends and its sharp turns are rounded by discs. A stroke costs
// little more than the area it covers. The colour runs from the start colour to the end colour
// along the stroke's length.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/DrawList.h"

namespace platform {

class StrokeMesh {
public:
    // Appends the triangles of a line given in screen pixels (origin bottom-left) to `out`, in
    // SDL's coordinates (origin top-left) for a target `screenHeight` pixels high.
    static void build(const DrawLine& line, float screenHeight, std::vector<SDL_Vertex>& out);
};

}  // namespace platform
