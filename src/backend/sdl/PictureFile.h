// Reads a picture of the asset catalog (a PNG) through the one path that opens only regular files,
// checks its size in the header before anything is decoded, and decodes it. The header must give
// the size the catalog lists and no side above kMaxSide, so a file that claims or holds more
// than was authored costs nothing to refuse.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace platform {

struct Picture;

class PictureFile {
public:
    static constexpr int kMaxSide = 4096;

    // The decoded picture, or null with `error` set to why (for one line that names it).
    static SDL_Surface* load(const Picture& picture, std::string& error);

    // The size in a PNG's header; false when the bytes do not start as a PNG does.
    static bool pngSize(std::string_view bytes, int& width, int& height);
};

}  // namespace platform
