// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a picture of the asset catalog (a PNG) through the one path that opens only regular files,
// checks its size in the header before anything is decoded, and decodes it. The header must give
// the size the catalog lists and no side above kMaxSide, so a file that claims or holds more
// than was authored costs nothing to refuse.
//
// Beside a picture of a listed size the content build may have written reduced copies, "name@2.png"
// at half its size and "name@4.png" at a quarter (each side rounded up). Asked for a size, the
// smallest copy that holds it is decoded: four or sixteen times fewer pixels to inflate for a picture
// drawn small. A copy that is missing (a build without them) is passed over; one that is there must
// be a PNG of its exact size like any picture file.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct Picture;

class PictureFile {
public:
    static constexpr int kMaxSide = 4096;

    static constexpr int kLevels[] = {4, 2};  // the reduced copies, smallest first

    // The decoded picture, or null with `error` set to why (for one line that names it). With a
    // `need` (pixels each way), the smallest of its files that holds that much, which may be smaller
    // than the picture.
    static SDL_Surface* load(const Picture& picture, std::string& error, SDL_Point need = {});
    // The size of the reduced copy `n` of a picture of width x height.
    static SDL_Point levelSize(int width, int height, int n);
    // Where the reduced copy `n` of the picture would be.
    static std::filesystem::path levelFile(const Picture& picture, int n);

    // The size in a PNG's header; false when the bytes do not start as a PNG does.
    static bool pngSize(std::string_view bytes, int& width, int& height);
};

}  // namespace platform
