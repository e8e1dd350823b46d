// Thick strokes as triangles for SDL_RenderGeometry: a quad per segment and a disc at every point,
// which gives round joins and caps, each ringed by a one-pixel fade so edges look smooth. The
// colour runs from the start colour to the end colour along the stroke's length.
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
